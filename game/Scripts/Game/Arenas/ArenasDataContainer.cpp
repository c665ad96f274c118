/*
 * Looks up an arena's loop sound in the raw JSON table by walking its "list" of key and value
 * items. A table of the wrong shape counts as having no entries, so both it and an unmatched kind
 * end in the final throw.
 */
#include "game/Scripts/Game/Arenas/ArenasDataContainer.h"

#include "engine/base/Exceptions.h"

namespace Game::Arenas {

std::string ArenasDataContainer::FindArenaSoundKey(ArenaSoundType type) const {
    const std::string name = ToString(type);
    if (commonSoundDatas.is_object() && commonSoundDatas.contains("list") &&
        commonSoundDatas["list"].is_array()) {
        // The first item of a repeated key wins, as in every stored dictionary.
        for (const auto& item : commonSoundDatas["list"]) {
            // The type is tested before get, so malformed items are skipped instead of raising a
            // JSON error.
            if (!item.is_object() || !item.contains("key") || !item["key"].is_number_integer() ||
                item["key"].get<int>() != static_cast<int>(type)) {
                continue;
            }
            const std::string key = item.contains("value") && item["value"].is_string()
                                        ? item["value"].get<std::string>()
                                        : std::string();
            // A missing or non-text value also lands here, and a later duplicate is not tried.
            if (key.empty()) {
                throw engine::ArgumentException("The key of arena sound " + name + " is empty.");
            }
            return key;
        }
    }
    throw engine::ArgumentException("Arena sound " + name + " not found.");
}

}  // namespace Game::Arenas

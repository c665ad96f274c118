/*
 * Loads the attribution settings and answers event-name lookups from a map derived from the loaded
 * rows. The map is built at the first request and then kept, so rows changed later do not reach
 * it.
 */
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustSettings.h"

#include "engine/storage/SettingsRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Adjust {

// A std::once_flag cannot be copied, so a copy takes the loaded values and later builds its own
// map.
ZkAdjustSettings::ZkAdjustSettings(const ZkAdjustSettings& other)
    : ScriptableSingleton(),
      appToken(other.appToken),
      isDesignedForFamilies(other.isDesignedForFamilies),
      eventTokenList(other.eventTokenList),
      universalLinkURLSchemes(other.universalLinkURLSchemes),
      universalLinkAssociatedDomains(other.universalLinkAssociatedDomains),
      facebookAppID(other.facebookAppID) {}

void ZkAdjustSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<ZkAdjustSettings>("ZkAdjustSettings");
}

const std::map<std::string, std::string>& ZkAdjustSettings::Tokens() {
    std::call_once(tokensBuilt, [this] {
        for (const auto& row : eventTokenList) {
            // emplace keeps the first entry: rows (a, 1) and (a, 2) leave a mapped to 1.
            if (!eventTokens.emplace(row.eventName, row.eventToken).second) {
                General::CustomDebug::LogError("[AdjustManager] eventToken with name: " + row.eventName +
                                               " already exists!");
            }
        }
    });
    return eventTokens;
}

}  // namespace Modules::Adjust

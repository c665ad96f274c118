#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// The weapon catalogue: category id -> (weapon id -> config asset), both in stored order. A config
// whose asset is missing counts as absent.
class WeaponsConfigsContainer {
public:
    using Category =
        ::Utils::Collections::SerializableDictionary<std::string, engine::AssetRef<WeaponConfig>>;
    using Catalogue = ::Utils::Collections::SerializableDictionary<std::string, Category>;

    const Catalogue& WeaponConfigs() const { return weaponConfigs; }

    // The first config stored under the id, walking the categories in stored order; nullptr when
    // no category holds it.
    std::shared_ptr<WeaponConfig> TryGetConfig(const std::string& weaponId) const;
    // The config in that category only; KeyNotFoundException when the category does not exist.
    std::shared_ptr<WeaponConfig> TryGetConfig(const std::string& categoryId,
                                               const std::string& weaponId) const;
    // As TryGetConfig, but a missing weapon raises "Not available WeaponConfig: " + id.
    std::shared_ptr<WeaponConfig> GetConfig(const std::string& weaponId) const;
    std::shared_ptr<WeaponConfig> GetConfig(const std::string& categoryId, const std::string& weaponId) const;
    // A new list of the category's configs in stored order; empty for an unknown category.
    std::vector<std::shared_ptr<WeaponConfig>> GetConfigsByCategory(const std::string& categoryId) const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("weaponConfigs", weaponConfigs);
    }

private:
    Catalogue weaponConfigs;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

/*
 * Looks weapons up in the two-level catalogue, either across all categories or within one. The
 * GetConfig methods rest on the TryGetConfig ones and turn a null result into an exception.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"

#include "engine/base/Exceptions.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

namespace {

// Shared by both GetConfig overloads; noreturn tells the compiler that control does not come back
// to them.
[[noreturn]] void NotAvailable(const std::string& weaponId) {
    throw engine::InvalidOperationException("Not available WeaponConfig: " + weaponId);
}

}  // namespace

std::shared_ptr<WeaponConfig> WeaponsConfigsContainer::TryGetConfig(const std::string& weaponId) const {
    for (const auto& category : weaponConfigs.Dictionary()) {
        if (const auto* config = category.second.Dictionary().Find(weaponId)) {
            // An entry whose asset yields null does not end the search. If "axe" is listed in two
            // categories and the first asset is missing, the config from the second is returned.
            if (auto found = config->Get()) {
                return found;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<WeaponConfig> WeaponsConfigsContainer::TryGetConfig(const std::string& categoryId,
                                                                    const std::string& weaponId) const {
    // The two ids fail differently: an unknown category raises here, while an unknown weapon only
    // makes Find return null.
    const auto* config = weaponConfigs[categoryId].Dictionary().Find(weaponId);
    return config != nullptr ? config->Get() : nullptr;
}

std::shared_ptr<WeaponConfig> WeaponsConfigsContainer::GetConfig(const std::string& weaponId) const {
    auto config = TryGetConfig(weaponId);
    if (!config) {
        NotAvailable(weaponId);
    }
    return config;
}

std::shared_ptr<WeaponConfig> WeaponsConfigsContainer::GetConfig(const std::string& categoryId,
                                                                 const std::string& weaponId) const {
    // An unknown category raises inside this call, so its exception reaches the caller before the
    // null check below.
    auto config = TryGetConfig(categoryId, weaponId);
    if (!config) {
        NotAvailable(weaponId);
    }
    return config;
}

std::vector<std::shared_ptr<WeaponConfig>> WeaponsConfigsContainer::GetConfigsByCategory(
    const std::string& categoryId) const {
    std::vector<std::shared_ptr<WeaponConfig>> configs;
    // Find is used instead of operator[] so that an unknown category gives an empty list and not
    // an exception.
    if (const auto* category = weaponConfigs.Dictionary().Find(categoryId)) {
        for (const auto& entry : category->Dictionary()) {
            // Missing assets are skipped, so the list holds no null pointers but can be shorter
            // than the category.
            if (auto config = entry.second.Get()) {
                configs.push_back(std::move(config));
            }
        }
    }
    return configs;
}

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

/*
 * Registers the settings type that maps build environments to content server addresses, and looks
 * an address up by environment.
 */
#include "game/Scripts/Game/GameServices/AssetBundleServices/AssetBundlesServiceData.h"

#include "engine/storage/SettingsRegistry.h"

namespace Game::GameServices::AssetBundleServices {

void AssetBundlesServiceData::RegisterSettings() {
    // The check lets this be called repeatedly; only the first call registers the type.
    if (!engine::SettingsRegistry::IsRegistered<AssetBundlesServiceData>()) {
        engine::SettingsRegistry::Register<AssetBundlesServiceData>("AssetBundlesServiceData");
    }
}

std::optional<std::string> AssetBundlesServiceData::TryGetUrlByEnvironmentType(EnvironmentType type) const {
    if (const std::string* url = urlsByEnvironmentType.Dictionary().Find(type)) {
        return *url;
    }
    return std::nullopt;
}

}  // namespace Game::GameServices::AssetBundleServices

#pragma once

#include <optional>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/BuildEnvironment/EnvironmentSettings.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::GameServices::AssetBundleServices {

// The content servers of the build environments, a settings asset at
// "Configs/AssetBundleConfigs/AssetBundlesServiceData".
class AssetBundlesServiceData {
public:
    using EnvironmentType = BuildEnvironment::EnvironmentType;

    static void RegisterSettings();

    // The address for the environment, or nothing.
    std::optional<std::string> TryGetUrlByEnvironmentType(EnvironmentType type) const;
    // The web origin the manifest request names in "Access-Control-Allow-Origin".
    const std::string& AllowOrigin() const { return allowOrigin; }

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("urlsByEnvironmentType", urlsByEnvironmentType);
        reader.Field("allowOrigin", allowOrigin);
    }

private:
    ::Utils::Collections::SerializableDictionary<EnvironmentType, std::string> urlsByEnvironmentType;
    std::string allowOrigin;
};

}  // namespace Game::GameServices::AssetBundleServices

ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::AssetBundlesServiceData,
                     "Game.GameServices.AssetBundleServices", "AssetBundlesServiceData");

#pragma once

#include "engine/scene/Application.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobblePlatformScaleConfig.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::TobbleModule::Configs {

// The character's scale per platform, keyed by the platform's number (engine::RuntimePlatform).
class TobbleScaleConfigsContainer {
public:
    using Dictionary =
        ::Utils::Collections::SerializableDictionary<engine::RuntimePlatform, TobblePlatformScaleConfig>;

    // The entry of the platform the application runs on; KeyNotFoundException when it has none.
    const TobblePlatformScaleConfig& GetConfig() const { return GetConfig(engine::Application::Platform()); }
    const TobblePlatformScaleConfig& GetConfig(engine::RuntimePlatform platform) const {
        return configs[platform];
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("configs", configs);
    }

private:
    Dictionary configs;
};

}  // namespace Game::TobbleModule::Configs

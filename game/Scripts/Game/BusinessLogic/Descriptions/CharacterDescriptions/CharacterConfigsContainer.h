/*
 * Acts as the single lookup point from a character to its separate configuration assets. A reader
 * fills the private references through ReadFields, and callers then fetch one through its accessor
 * and follow it to the asset. The accessors only return the stored reference: they do no loading,
 * checking or fallback of their own, so a reference that was never filled is handed out as it is.
 * Nothing changes the references after reading.
 */
#pragma once

#include "engine/storage/AssetRef.h"

#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterEconomicsConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterEffectsConfigsContainer.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterMoodConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterPhysicsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleAnimationsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobblePuppetConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleRenderersLayersConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleRespawnsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleScaleConfigsContainer.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleSpeechContainerConfig.h"

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {

// Every configuration asset of the character in one place (each its own asset, loaded on first use).
class CharacterConfigsContainer {
public:
    // Returned by const reference, so the caller looks at this container's own member and must not
    // keep it longer than the container lives.
    const engine::AssetRef<Game::TobbleModule::Configs::TobbleAnimationsConfig>& TobbleAnimationsConfig()
        const {
        return tobbleAnimationsConfig;
    }
    // The type is written with its namespace because this method has the same name; a bare
    // CharacterConfig inside the class would mean the method. CharacterEconomicsConfig and
    // CharacterHealthConfig below are qualified for the same reason.
    const engine::AssetRef<CharacterDescriptions::CharacterConfig>& CharacterConfig() const {
        return characterConfig;
    }
    const engine::AssetRef<CharacterDescriptions::CharacterEconomicsConfig>& CharacterEconomicsConfig()
        const {
        return characterEconomicsConfig;
    }
    // CharacterConfig holds a physics reference of its own, characterPhysicsConfig. The two are
    // read from separate fields and nothing here keeps them equal, so changing one asset's
    // reference does not change the other.
    const engine::AssetRef<Game::TobbleModule::Configs::CharacterPhysicsConfig>& PhysicsConfig() const {
        return physicsConfig;
    }
    const engine::AssetRef<Game::TobbleModule::Configs::TobbleScaleConfigsContainer>& ScaleConfigsContainer()
        const {
        return scaleConfigsContainer;
    }
    const engine::AssetRef<Game::TobbleModule::Configs::TobbleRespawnsConfig>& RespawnsConfig() const {
        return respawnsConfig;
    }
    const engine::AssetRef<Game::TobbleModule::Configs::TobbleSpeechContainerConfig>& SpeechContainerConfig()
        const {
        return speechContainerConfig;
    }
    // The asset holds hit points for the whole list of levels; the level is chosen when its
    // HitPoints() is called, not when this reference is fetched.
    const engine::AssetRef<CharacterDescriptions::CharacterHealthConfig>& CharacterHealthConfig() const {
        return characterHealthConfig;
    }
    const engine::AssetRef<Game::TobbleModule::Configs::TobbleRenderersLayersConfig>& RenderersLayersConfig()
        const {
        return renderersLayersConfig;
    }
    const engine::AssetRef<Game::TobbleModule::Configs::TobbleBloodConfig>& BloodConfig() const {
        return bloodConfig;
    }
    const engine::AssetRef<Game::TobbleModule::Configs::CharacterMoodConfig>& MoodConfig() const {
        return moodConfig;
    }
    // The accessor takes the type's name, while the member and its stored field are both called
    // puppetConfig.
    const engine::AssetRef<Game::TobbleModule::Configs::TobblePuppetConfig>& TobblePuppetConfig() const {
        return puppetConfig;
    }
    const engine::AssetRef<Game::TobbleModule::Configs::CharacterEffectsConfigsContainer>& EffectsConfig()
        const {
        return effectsConfig;
    }

    // A new configuration needs three matching pieces: the member, its accessor and a line here.
    // Without the line the reference would never be filled from stored data, and the accessor
    // would return it in its default state.
    template <class Reader>
    void ReadFields(Reader& reader) {
        // These strings are the names looked up in the stored data. They are independent of the
        // C++ names, so a member can be renamed freely, but a changed string no longer matches
        // data written under the old one.
        reader.Field("tobbleAnimationsConfig", tobbleAnimationsConfig);
        reader.Field("characterConfig", characterConfig);
        reader.Field("characterEconomicsConfig", characterEconomicsConfig);
        reader.Field("physicsConfig", physicsConfig);
        reader.Field("scaleConfigsContainer", scaleConfigsContainer);
        reader.Field("respawnsConfig", respawnsConfig);
        reader.Field("speechContainerConfig", speechContainerConfig);
        reader.Field("characterHealthConfig", characterHealthConfig);
        reader.Field("renderersLayersConfig", renderersLayersConfig);
        reader.Field("bloodConfig", bloodConfig);
        reader.Field("moodConfig", moodConfig);
        reader.Field("puppetConfig", puppetConfig);
        reader.Field("effectsConfig", effectsConfig);
    }

private:
    // References rather than the configurations themselves, so each asset can be stored and
    // replaced separately from this container.
    engine::AssetRef<Game::TobbleModule::Configs::TobbleAnimationsConfig> tobbleAnimationsConfig;
    engine::AssetRef<CharacterDescriptions::CharacterConfig> characterConfig;
    engine::AssetRef<CharacterDescriptions::CharacterEconomicsConfig> characterEconomicsConfig;
    engine::AssetRef<Game::TobbleModule::Configs::CharacterPhysicsConfig> physicsConfig;
    engine::AssetRef<Game::TobbleModule::Configs::TobbleScaleConfigsContainer> scaleConfigsContainer;
    engine::AssetRef<Game::TobbleModule::Configs::TobbleRespawnsConfig> respawnsConfig;
    engine::AssetRef<Game::TobbleModule::Configs::TobbleSpeechContainerConfig> speechContainerConfig;
    engine::AssetRef<CharacterDescriptions::CharacterHealthConfig> characterHealthConfig;
    engine::AssetRef<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> renderersLayersConfig;
    engine::AssetRef<Game::TobbleModule::Configs::TobbleBloodConfig> bloodConfig;
    engine::AssetRef<Game::TobbleModule::Configs::CharacterMoodConfig> moodConfig;
    engine::AssetRef<Game::TobbleModule::Configs::TobblePuppetConfig> puppetConfig;
    engine::AssetRef<Game::TobbleModule::Configs::CharacterEffectsConfigsContainer> effectsConfig;
};

}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions

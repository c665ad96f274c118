/*
 * Holds two asset references, the character's template and its physics. ReadFields fills them from
 * stored data, and the accessors hand them out read-only, so after reading nothing here changes
 * them.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterPhysicsConfig.h"

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {

// The character's template, instantiated at every spawn, and its physics.
class CharacterConfig {
public:
    // The method shares its name with the type it refers to, so inside this class the type has to
    // stay qualified.
    const engine::AssetRef<TobbleModule::Configs::CharacterPhysicsConfig>& CharacterPhysicsConfig() const {
        return characterPhysicsConfig;
    }
    const engine::AssetRef<engine::GameObject>& CharacterTemplate() const { return characterTemplate; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // The string is the stored field's name, so renaming the member alone leaves existing data
        // readable.
        reader.Field("characterPhysicsConfig", characterPhysicsConfig);
        reader.Field("characterTemplate", characterTemplate);
    }

private:
    engine::AssetRef<TobbleModule::Configs::CharacterPhysicsConfig> characterPhysicsConfig;
    engine::AssetRef<engine::GameObject> characterTemplate;
};

}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions

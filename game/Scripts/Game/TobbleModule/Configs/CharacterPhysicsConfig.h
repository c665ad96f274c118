#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// Physics of each body part (a dictionary from part to its settings, in its stored form).
class CharacterPhysicsConfig {
public:
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("PhysicsConfigs", PhysicsConfigs);
    }

    engine::Json PhysicsConfigs;
};

}  // namespace Game::TobbleModule::Configs

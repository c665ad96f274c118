#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// How lost parts weaken the puppet, and the pin weight at which the rig follows the body.
class TobblePuppetConfig {
public:
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("LostMusclesInfluenceDict", LostMusclesInfluenceDict);
        reader.Field("PinThreshold", PinThreshold);
    }

    engine::Json LostMusclesInfluenceDict;
    float PinThreshold = 0.8f;
};

}  // namespace Game::TobbleModule::Configs

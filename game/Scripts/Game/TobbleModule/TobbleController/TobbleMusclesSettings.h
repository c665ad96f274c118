#pragma once

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule {

// One group's muscle targets, carried by the muscle marker. The tween times are stored with the
// record and read by nothing.
struct TobbleMusclesSettings {
    TobbleBodyPartsFlags partTypes = TobbleBodyPartsFlags::None;
    float targetMapWeight = 0.0f;
    float targetPinWeight = 0.0f;
    float targetMuscleWeight = 0.0f;
    float timeTweenIn = 0.0f;
    float timeTweenOut = 0.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("partTypes", partTypes);
        reader.Field("targetMapWeight", targetMapWeight);
        reader.Field("targetPinWeight", targetPinWeight);
        reader.Field("targetMuscleWeight", targetMuscleWeight);
        reader.Field("timeTweenIn", timeTweenIn);
        reader.Field("timeTweenOut", timeTweenOut);
    }
};

}  // namespace Game::TobbleModule

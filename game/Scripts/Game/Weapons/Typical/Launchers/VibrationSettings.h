#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Typical::Launchers {

// The recoil shake of a weapon part: a move back along local x and a turn about the screen axis,
// both shaped by curves over the animation's progress 0..1.
struct VibrationSettings {
    engine::Ref<engine::Transform> vibrationTransform;
    bool useCustomDuration = false;
    float customDuration = 0.0f;
    float xMotionAmplitude = 0.0f;
    engine::AnimationCurve xMotionCurve;
    float maxRotationAngle = 0.0f;
    engine::AnimationCurve rotationCurve;
};

}  // namespace Game::Weapons::Typical::Launchers

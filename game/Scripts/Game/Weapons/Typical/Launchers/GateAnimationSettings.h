#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Typical::Launchers {

// The slide of a firearm's gate: a move back along local x shaped by a curve over the progress 0..1.
struct GateAnimationSettings {
    engine::Ref<engine::Transform> gateTransform;
    bool useCustomDuration = false;
    float customDuration = 0.0f;
    float xMotionDelta = 0.0f;
    engine::AnimationCurve xMotionCurve;
};

}  // namespace Game::Weapons::Typical::Launchers

#pragma once

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// Shakes the parts: every 1 / Frequency seconds one impulse of Amplitude along the axis at
// ShakeAxisAngle degrees, alternating its sign, each part pushed by the impulse times its own mass
// (welded and held parts only when allowed).
class PartShakeBehaviour
    : public engine::PlayableBehaviourT<PartShakeBehaviour, Common::TobblePlayableBehaviour> {
public:
    TobbleBodyPartsFlags TobbleParts = TobbleBodyPartsFlags::None;
    float ShakeAxisAngle = 0.0f;
    float Frequency = 1.0f;
    float Amplitude = 1.0f;
    bool ApplyOnWelded = false;
    bool ApplyOnHolded = false;

    float time = 0.0f;
    float dir = 1.0f;
    float period = 0.0f;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
    // One impulse on the character's parts.
    void Impulse();
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

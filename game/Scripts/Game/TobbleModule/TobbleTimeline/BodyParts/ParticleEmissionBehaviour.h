#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// Switches the emission of the track's particle system on for the clip's stretch and off after it.
class ParticleEmissionBehaviour
    : public engine::PlayableBehaviourT<ParticleEmissionBehaviour, Common::TobblePlayableBehaviour> {
public:
    engine::Ref<engine::ParticleSystem> _particle;
    bool _firstUpdate = true;

    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

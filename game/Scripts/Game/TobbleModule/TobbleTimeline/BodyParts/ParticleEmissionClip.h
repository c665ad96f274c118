#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ParticleEmissionBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A clip of the particle-emission track: the bound system emits while it plays.
class ParticleEmissionClip : public engine::PlayableAsset {
public:
    ParticleEmissionBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

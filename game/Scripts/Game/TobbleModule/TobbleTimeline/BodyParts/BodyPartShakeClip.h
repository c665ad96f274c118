#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/PartShakeBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A body-part clip whose behaviour shakes the character's parts.
class BodyPartShakeClip : public engine::PlayableAsset {
public:
    PartShakeBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

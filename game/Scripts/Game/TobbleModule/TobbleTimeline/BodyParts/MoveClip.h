#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/MoveBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A body-part clip that moves the character along its curves.
class MoveClip : public engine::PlayableAsset {
public:
    MoveBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

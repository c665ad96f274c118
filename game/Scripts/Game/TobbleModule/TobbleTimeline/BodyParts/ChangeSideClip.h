#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A body-part clip that steers gravity along the walls.
class ChangeSideClip : public engine::PlayableAsset {
public:
    ChangeSideBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

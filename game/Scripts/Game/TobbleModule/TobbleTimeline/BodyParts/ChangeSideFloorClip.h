#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideFloorBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A body-part clip that paces the character left and right.
class ChangeSideFloorClip : public engine::PlayableAsset {
public:
    ChangeSideFloorBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

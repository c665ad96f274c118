#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Force2DBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A body-part clip that pushes one part with a continuous force.
class Force2DClip : public engine::PlayableAsset {
public:
    Force2DBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::Timeline {

// A clip of a sprite track: its behaviour shows one sprite.
class SpriteClip : public engine::PlayableAsset {
public:
    SpriteBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Timeline

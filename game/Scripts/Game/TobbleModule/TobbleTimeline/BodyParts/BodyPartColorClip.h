/*
 * Declares a timeline clip that carries its colour in a behaviour and reports that it can blend.
 */
#pragma once

#include "engine/anim/timeline/PlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A colour clip of the colour track; clips blend.
class BodyPartColorClip : public engine::PlayableAsset {
public:
    // Holds the clip's own settings, including the colour that the mixer weighs.
    BodyPartColorBehaviour template_;

    engine::ClipCaps GetClipCaps() const override { return engine::ClipCaps::Blending; }
    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts

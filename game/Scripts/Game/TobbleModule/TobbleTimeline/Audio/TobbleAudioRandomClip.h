#pragma once

#include "engine/anim/timeline/AudioPlayableAsset.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleAudioClipsConfig.h"

namespace Game::TobbleModule::TobbleTimeline::Audio {

// An audio clip that voices a random clip of audioConfig: each build of the timeline draws anew.
class TobbleAudioRandomClip : public engine::AudioPlayableAsset {
public:
    Configs::Speeches::TobbleAudioClipsConfig audioConfig;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Audio

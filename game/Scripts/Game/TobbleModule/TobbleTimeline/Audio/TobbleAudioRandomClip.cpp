/*
 * Draws a random clip from audioConfig and sets it before the base class creates the playable, so
 * the draw is in place for that build.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Audio/TobbleAudioRandomClip.h"

#include "engine/base/Random.h"

namespace Game::TobbleModule::TobbleTimeline::Audio {

engine::Playable TobbleAudioRandomClip::CreatePlayable(engine::PlayableGraph& graph,
                                                       engine::GameObject& owner) {
    const auto& clips = audioConfig.AudioClips;
    // With an empty list nothing is drawn, and the clip set earlier stays.
    if (!clips.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
        SetClip(clips[static_cast<std::size_t>(index)].Get());
    }
    return AudioPlayableAsset::CreatePlayable(graph, owner);
}

}  // namespace Game::TobbleModule::TobbleTimeline::Audio

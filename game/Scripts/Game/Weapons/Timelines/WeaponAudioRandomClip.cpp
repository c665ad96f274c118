/*
 * Picks the clip before the base class builds the playable; without a record the clip stays as it
 * is.
 */
#include "game/Scripts/Game/Weapons/Timelines/WeaponAudioRandomClip.h"

#include "engine/base/Random.h"

namespace Game::Weapons::Timelines {

engine::Playable WeaponAudioRandomClip::CreatePlayable(engine::PlayableGraph& graph,
                                                       engine::GameObject& owner) {
    if (audioConfig != nullptr) {
        const auto& clips = audioConfig->AudioClips[audioPackKey];
        if (!clips.empty()) {
            // The upper bound must be exclusive here: with 3 clips the index is 0, 1 or 2.
            const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
            SetClip(clips[static_cast<std::size_t>(index)].Get());
        }
    }
    return AudioPlayableAsset::CreatePlayable(graph, owner);
}

}  // namespace Game::Weapons::Timelines

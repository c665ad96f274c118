#pragma once

#include <memory>

#include "engine/anim/timeline/PlayableAsset.h"

namespace engine {

class AnimationClip;

// A clip of an animation track: an animation clip of keyed properties, sampled at the clip's local
// time by the track's mixer.
class AnimationPlayableAsset : public PlayableAsset {
public:
    AnimationPlayableAsset() = default;
    explicit AnimationPlayableAsset(std::shared_ptr<AnimationClip> clip) : _clip(std::move(clip)) {}

    const std::shared_ptr<AnimationClip>& Clip() const noexcept { return _clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { _clip = std::move(clip); }

    double Duration() const override;
    ClipCaps GetClipCaps() const override;
    Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) override;

private:
    std::shared_ptr<AnimationClip> _clip;
};

}  // namespace engine

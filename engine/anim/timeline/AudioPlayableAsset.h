#pragma once

#include <functional>
#include <memory>

#include "engine/anim/timeline/PlayableAsset.h"

namespace engine {

class AudioClip;  // defined by the audio library
class AudioPlayableAsset;
class AudioTrack;
class PlayableBehaviour;

// What the audio library plugs into the sequencer: the length of an audio clip asset's clip, the
// behaviour that plays one, and the track mixer that drives the bound audio source. Until it is installed,
// audio clips keep their timing (length 0 unless the clip's duration is set on the timeline) and
// play nothing, which is what headless runs without audio want.
struct AudioTimelineBackend {
    std::function<double(const AudioPlayableAsset& asset)> clipLength;
    std::function<std::unique_ptr<PlayableBehaviour>(const AudioPlayableAsset& asset)> makeClipBehaviour;
    std::function<std::unique_ptr<PlayableBehaviour>(const AudioTrack& track)> makeMixer;
};

// A clip of an audio track: which audio clip to play and whether to loop it. Subclasses may choose
// the clip when the playable is made (override CreatePlayable, set the clip, call the base).
class AudioPlayableAsset : public PlayableAsset {
public:
    const std::shared_ptr<AudioClip>& Clip() const noexcept { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    double Duration() const override;
    ClipCaps GetClipCaps() const override {
        return ClipCaps::ClipIn | ClipCaps::SpeedMultiplier | ClipCaps::Blending;
    }
    Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) override;

    static void SetBackend(AudioTimelineBackend backend);
    static const AudioTimelineBackend& Backend();

private:
    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
};

}  // namespace engine

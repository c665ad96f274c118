/*
 * Gives the timeline sequencer its sound. Install hands the sequencer three callbacks, for a
 * clip's length, its behaviour and the track's mixer, and registers the reader that fills a clip
 * asset from content. A clip behaviour is a passive holder of sound and loop flag. The track mixer
 * reads those holders through its playable inputs on each ProcessFrame call, picks one and drives
 * the bound audio source, remembering between calls which sound it started.
 */
#include "engine/runtime/AudioTimeline.h"

#include "engine/anim/timeline/AudioPlayableAsset.h"
#include "engine/anim/timeline/AudioTrack.h"
#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentReader.h"

namespace engine {

namespace {

// The clip side only carries what to play; the track mixer does the playing.
class AudioClipBehaviour : public PlayableBehaviourT<AudioClipBehaviour> {
public:
    AudioClipBehaviour(std::shared_ptr<AudioClip> sound, bool looping)
        : clip(std::move(sound)), loop(looping) {}
    std::shared_ptr<AudioClip> clip;
    bool loop;
};

// Accepts either kind of track binding: the source itself, or an object whose source is looked up
// at every call. A null or unrelated binding gives nullptr, since dynamic_cast of null is null,
// and the mixer then leaves the frame alone.
AudioSource* SourceOf(Object* bound) {
    if (auto* source = dynamic_cast<AudioSource*>(bound)) {
        return source;
    }
    if (auto* object = dynamic_cast<GameObject*>(bound)) {
        return object->GetComponent<AudioSource>();
    }
    return nullptr;
}

// Starts the heaviest active clip where the playhead stands, and stops the source when no clip
// is active any more. A clip that keeps playing is left to the source, so it is not restarted
// every frame.
class AudioTrackMixer : public PlayableBehaviourT<AudioTrackMixer> {
public:
    void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) override {
        (void)info;
        AudioSource* source = SourceOf(playerData);
        if (source == nullptr) {
            return;
        }
        const AudioClipBehaviour* heaviest = nullptr;
        double clipTime = 0.0;
        float heaviestWeight = 0.0f;
        for (int i = 0; i < playable.GetInputCount(); ++i) {
            const float weight = playable.GetInputWeight(i);
            auto* clip = playable.GetInput(i).GetBehaviour<AudioClipBehaviour>();
            // The comparison is strict and starts from 0, so an input of weight 0 is not chosen
            // and a tie goes to the lower index: weights 0.5, 0.5 pick input 0, while 0.3, 0.7
            // pick input 1. Inputs without a sound are passed over even when they weigh most.
            if (weight > heaviestWeight && clip != nullptr && clip->clip != nullptr) {
                heaviest = clip;
                heaviestWeight = weight;
                clipTime = playable.GetInput(i).GetTime();
            }
        }
        if (heaviest == nullptr) {
            // Stops the source only if this mixer started it, so a sound that other code plays on
            // the same source survives a track with no active clip.
            if (_playing != nullptr) {
                source->Stop();
                _playing = nullptr;
            }
            return;
        }
        // Compares sounds, not timeline clips. A source that is no longer playing is also started
        // again, at the clip's current time rather than from the beginning.
        if (_playing != heaviest->clip.get() || !source->IsPlaying()) {
            source->SetClip(heaviest->clip);
            source->SetLoop(heaviest->loop);
            source->SetTime(static_cast<float>(clipTime));
            source->Play();
            _playing = heaviest->clip.get();
        }
    }

private:
    // Used only for comparison and not dereferenced here, so it needs no ownership. Null means
    // this mixer has nothing running.
    const AudioClip* _playing = nullptr;
};

}  // namespace

void AudioTimeline::Install() {
    AudioTimelineBackend backend;
    backend.clipLength = [](const AudioPlayableAsset& asset) {
        return asset.Clip() != nullptr ? static_cast<double>(asset.Clip()->Length()) : 0.0;
    };
    backend.makeClipBehaviour = [](const AudioPlayableAsset& asset) -> std::unique_ptr<PlayableBehaviour> {
        return std::make_unique<AudioClipBehaviour>(asset.Clip(), asset.Loop());
    };
    backend.makeMixer = [](const AudioTrack&) -> std::unique_ptr<PlayableBehaviour> {
        return std::make_unique<AudioTrackMixer>();
    };
    AudioPlayableAsset::SetBackend(std::move(backend));
    // Timeline content names the sound by resource path: {"clip": "Sounds/...", "loop": false}.
    TimelineContent::RegisterClip<AudioPlayableAsset>("AudioPlayableAsset",
                                                      [](ContentReader& reader, AudioPlayableAsset& asset) {
                                                          AssetRef<AudioClip> clip;
                                                          bool loop = false;
                                                          reader.Field("clip", clip);
                                                          reader.Field("loop", loop);
                                                          // If this yields null, the asset reports length 0
                                                          // and the mixer skips its clip.
                                                          asset.SetClip(clip.Get());
                                                          asset.SetLoop(loop);
                                                      });
}

}  // namespace engine

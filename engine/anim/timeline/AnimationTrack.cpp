/*
 * Samples the weighted clips of a track onto one object. CreateTrackMixer fills the mixer's clip
 * list in track order, and ProcessFrame uses an input's index to find its clip, so the two orders
 * must stay the same. Local times come from the input nodes and must be set before the mixer runs.
 */
#include "engine/anim/timeline/AnimationTrack.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/ScriptPlayable.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Knows the animation clip of each input (taken from the track when the mixer is made).
class AnimationMixer : public PlayableBehaviourT<AnimationMixer> {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;

    void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) override {
        (void)info;
        GameObject* target = dynamic_cast<GameObject*>(playerData);
        if (target == nullptr) {
            if (auto* component = dynamic_cast<Component*>(playerData)) {
                target = &component->GetGameObject();
            }
        }
        if (target == nullptr) {
            return;
        }
        struct Weighted {
            float weight;
            int input;
        };
        std::vector<Weighted> inputs;
        const int count = std::min(playable.GetInputCount(), static_cast<int>(clips.size()));
        for (int i = 0; i < count; ++i) {
            // An input without weight, clip or valid node is left out, so it writes nothing to the
            // target.
            if (playable.GetInputWeight(i) > 0.0f && clips[static_cast<std::size_t>(i)] &&
                playable.GetInput(i).IsValid()) {
                inputs.push_back(Weighted{playable.GetInputWeight(i), i});
            }
        }
        // Later samples overwrite earlier ones, so weights 0.7 and 0.3 are sampled as 0.3, then
        // 0.7. The stable sort keeps equal weights in input order, which lets the later input win
        // a tie.
        std::stable_sort(inputs.begin(), inputs.end(),
                         [](const Weighted& a, const Weighted& b) { return a.weight < b.weight; });
        for (const Weighted& input : inputs) {
            const double time = playable.GetInput(input.input).GetTime();
            clips[static_cast<std::size_t>(input.input)]->SampleAnimation(*target, static_cast<float>(time));
        }
    }
};

}  // namespace

Playable AnimationTrack::CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) {
    (void)owner;
    auto mixer = std::make_unique<AnimationMixer>();
    for (const auto& clip : Clips()) {
        auto* asset = clip->AssetAs<AnimationPlayableAsset>();
        // A null entry is still pushed for an asset of another type; skipping it would shift the
        // following clips onto the wrong inputs.
        mixer->clips.push_back(asset != nullptr ? asset->Clip() : nullptr);
    }
    return ScriptPlayable<AnimationMixer>::Create(graph, std::move(mixer), inputCount);
}

}  // namespace engine

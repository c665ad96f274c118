/*
 * Drives a bound object's active state from the input weights of a track mixer. CreateTrackMixer
 * copies the track's post-playback state into a new mixer, so a later change to the track reaches
 * only graphs built afterwards. ProcessFrame remembers the target and its first state, which
 * OnGraphStop then needs.
 */
#include "engine/anim/timeline/ActivationTrack.h"

#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/ScriptPlayable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

namespace {

// Switches the bound object on while any input has weight, and applies the post-playback state
// when the graph stops.
class ActivationMixer : public PlayableBehaviourT<ActivationMixer> {
public:
    explicit ActivationMixer(
        ActivationTrack::PostPlaybackState post = ActivationTrack::PostPlaybackState::LeaveAsIs)
        : _post(post) {}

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
        // The state is captured before the first SetActive on this target, so Revert restores what
        // the object had before the track touched it: an object that starts inactive and is
        // switched on by a clip goes back to inactive.
        if (_target != target) {
            _target = target;
            _wasActive = target->ActiveSelf();
        }
        bool active = false;
        // One positive weight is enough: weights 0 and 0.3 give active, 0 and 0 give inactive.
        for (int i = 0; i < playable.GetInputCount(); ++i) {
            active = active || playable.GetInputWeight(i) > 0.0f;
        }
        if (target->ActiveSelf() != active) {
            target->SetActive(active);
        }
    }

    void OnGraphStop(Playable playable) override {
        (void)playable;
        GameObject* target = _target.Get();
        // No target is known if no frame was processed with a bound object, and then there is
        // nothing to restore.
        if (target == nullptr) {
            return;
        }
        switch (_post) {
            case ActivationTrack::PostPlaybackState::Active:
                target->SetActive(true);
                break;
            case ActivationTrack::PostPlaybackState::Inactive:
                target->SetActive(false);
                break;
            case ActivationTrack::PostPlaybackState::Revert:
                target->SetActive(_wasActive);
                break;
            case ActivationTrack::PostPlaybackState::LeaveAsIs:
                break;
        }
    }

private:
    ActivationTrack::PostPlaybackState _post;
    Ref<GameObject> _target;
    bool _wasActive = false;
};

}  // namespace

Playable ActivationTrack::CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) {
    (void)owner;
    return ScriptPlayable<ActivationMixer>::Create(graph, std::make_unique<ActivationMixer>(_post),
                                                   inputCount);
}

}  // namespace engine

/*
 * Each ChangeAudio call draws a clip, hands it to the source and starts a routine that raises the
 * event after the stored length. An empty list does nothing, but a missing source only skips the
 * sound: the event still follows.
 */
#include "game/Scripts/Common/Sound/CommonSoundRandomAudioClip.h"

#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"

namespace Common::Sound {

namespace {

// The owner is taken by value so the suspended routine keeps its own reference, tested after the
// wait because the component may be gone by then.
engine::Routine RaiseAfter(engine::Ref<CommonSoundRandomAudioClip> owner, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (owner && (owner->action.BoundCount() > 0 || owner->action.ListenerCount() > 0)) {
        owner->action.Invoke();
    }
}

}  // namespace

void CommonSoundRandomAudioClip::Awake() {
    if (!AudioSource) {
        AudioSource = engine::Ref<engine::AudioSource>(GetGameObject().GetComponent<engine::AudioSource>());
    }
    if (PlayOnAwake) {
        ChangeAudio();
    }
}

void CommonSoundRandomAudioClip::ChangeAudio() {
    if (AudioClips.empty()) {
        return;
    }
    const int count = static_cast<int>(AudioClips.size());
    int index = engine::Random::Range(0, count);
    // lastRandomIndex starts at 0, so without picked a first draw of 0 would count as a repeat.
    if (dontRepeatTwice && picked && count > 1 && index == lastRandomIndex) {
        // Draw among the others: shift past the last pick.
        index = (lastRandomIndex + 1 + engine::Random::Range(0, count - 1)) % count;
    }
    lastRandomIndex = index;
    picked = true;
    const auto& clip = AudioClips[static_cast<std::size_t>(index)];
    if (clip) {
        time = clip->Length();
    }
    if (AudioSource) {
        AudioSource->SetClip(clip);
        if (isPlayOneShot) {
            AudioSource->PlayOneShot(clip);
        } else {
            AudioSource->Play();
        }
    }
    engine::Routines::Start(this, RaiseAfter(engine::Ref<CommonSoundRandomAudioClip>(this), time));
}

void CommonSoundRandomAudioClip::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(AudioSource, action);
}

}  // namespace Common::Sound

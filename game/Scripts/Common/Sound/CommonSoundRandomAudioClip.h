#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Common::Sound {

// Plays a clip picked at random from a list and, once that clip's length of game time has passed,
// raises its event. With dontRepeatTwice a list of two or more clips never picks the same clip
// twice in a row.
class CommonSoundRandomAudioClip final : public engine::ComponentT<CommonSoundRandomAudioClip> {
public:
    bool dontRepeatTwice = false;
    engine::Ref<engine::AudioSource> AudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
    bool PlayOnAwake = false;
    bool isPlayOneShot = false;
    engine::BoundEvent<> action;

    void ChangeAudio();
    void Awake() override;

    float Time() const { return time; }

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    float time = 0.0f;
    int lastRandomIndex = 0;
    bool picked = false;
};

}  // namespace Common::Sound

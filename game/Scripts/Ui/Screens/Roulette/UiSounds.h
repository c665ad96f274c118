#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Ui::Screens::Roulette {

// The sounds of the shop windows (roulette, mini banks, settings): interface sounds on the sound
// manager's UI group, the character's voice on its SFX group. A test puts a recorder in their place.
class UiSounds {
public:
    using Recorder = std::function<void(const std::string&)>;

    // One shot of the sound id on the UI group (nothing without a sound manager).
    static void Play(const std::string& soundId);
    // One shot of the clip at volume 1 on the SFX group; a recorder gets "voice:" and the clip's name.
    static void PlayVoice(const std::shared_ptr<engine::AudioClip>& clip);
    // Every later sound goes to the recorder instead (none: to the sound manager again).
    static void SetRecorder(Recorder recorder);

private:
    static Recorder& CurrentRecorder();
};

}  // namespace Ui::Screens::Roulette

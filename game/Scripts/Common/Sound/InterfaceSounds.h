#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Common::Sound {

// The sounds windows play: interface sounds on the sound manager's UI group, the character's voice
// on its SFX group (nothing without a sound manager, or without the group). Windows reach it with
// Current(); a test registers a stand-in derived from it under InterfaceSounds to hear what plays.
class InterfaceSounds {
public:
    virtual ~InterfaceSounds() = default;

    // One shot of the sound id at volume 1 on the UI group.
    virtual void Play(const std::string& soundId);
    // The sound id looping at volume 1 on the UI group, faded in when asked.
    virtual void PlayLoop(const std::string& soundId, bool fade);
    // Stops the sound id on the UI group, faded out when asked.
    virtual void Stop(const std::string& soundId, bool fade);
    // One shot of the clip at volume 1 on the SFX group (nothing for no clip).
    virtual void PlayVoice(const std::shared_ptr<engine::AudioClip>& clip);

    // The registered sounds (a test's), else the shipped ones.
    static InterfaceSounds& Current();
};

}  // namespace Common::Sound

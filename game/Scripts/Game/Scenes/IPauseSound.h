#pragma once

namespace Game::Scenes {

// What a scene view's pause asks of the sound manager (game_sound, above the hub's library), reached
// through GameServices::ServiceContract<IPauseSound>.
class IPauseSound {
public:
    virtual ~IPauseSound() = default;

    // Switches sound and voice off, which saves both switches; false when no sound manager is
    // registered.
    virtual bool SwitchSoundAndVoiceOff() = 0;
};

}  // namespace Game::Scenes

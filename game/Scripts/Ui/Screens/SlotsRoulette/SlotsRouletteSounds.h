#pragma once

#include <memory>
#include <string>

namespace Ui::Screens::SlotsRoulette {

// The slot machine's sounds, all on the interface mixer. The default plays them through the sound
// manager (nothing without one); tests replace it to hear what plays.
class SlotsRouletteSounds {
public:
    virtual ~SlotsRouletteSounds() = default;

    virtual void Play(const std::string& soundId);
    virtual void PlayLoop(const std::string& soundId, bool fade);
    virtual void Stop(const std::string& soundId, bool fade);

    static SlotsRouletteSounds& Current();
    // Replaces the sounds the slot machine uses; nullptr restores the default.
    static void Replace(std::shared_ptr<SlotsRouletteSounds> sounds);
};

}  // namespace Ui::Screens::SlotsRoulette

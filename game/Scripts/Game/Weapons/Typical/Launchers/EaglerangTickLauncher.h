#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/TimerTickLauncher.h"

namespace Game::Weapons::Typical::Launchers {

// A ticking launcher with a blinking light (on at ticks 1, 3, 5 ...) and a random clip of the
// weapon's "TickSound" list on every tick.
class EaglerangTickLauncher : public TimerTickLauncher {
public:
    static constexpr const char* TickSoundKey = "TickSound";

    engine::Ref<engine::GameObject> lightObject;

    EaglerangTickLauncher() = default;
    EaglerangTickLauncher(const EaglerangTickLauncher& other)
        : TimerTickLauncher(other), lightObject(other.lightObject) {}

    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<EaglerangTickLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    void OnAfterTick() override;
    // Plays the clip once on the effects mixer.
    virtual void PlayTickSound(const std::shared_ptr<engine::AudioClip>& clip);

private:
    bool lightTick = false;
};

}  // namespace Game::Weapons::Typical::Launchers

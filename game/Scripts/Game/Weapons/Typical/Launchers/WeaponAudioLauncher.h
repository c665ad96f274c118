#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// A random clip of one of the weapon's named sound lists on the effects mixer, at most one per
// `soundsInterval` seconds of game time (every launch when it is 0 or less). The re-arm timer belongs
// to the launcher and goes with it.
class WeaponAudioLauncher : public LauncherBase {
public:
    std::string audioClipName;
    float soundsInterval = 0.0f;
    float volume = 1.0f;

    WeaponAudioLauncher() = default;
    WeaponAudioLauncher(const WeaponAudioLauncher& other);

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override;

    bool CanPlaySound() const { return canPlaySound; }

protected:
    // The launch's sound: the clip at `volume`.
    virtual void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    // Plays the clip once on the effects mixer.
    virtual void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float clipVolume);

    std::shared_ptr<WeaponConfig> weaponConfig;

private:
    // A uniformly random clip of the list (KeyNotFoundException for a list the weapon lacks).
    std::shared_ptr<engine::AudioClip> PickClip() const;

    bool canPlaySound = true;
};

}  // namespace Game::Weapons::Typical::Launchers

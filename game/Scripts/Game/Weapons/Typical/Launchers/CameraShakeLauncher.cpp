/*
 * Runs a camera shake owned by the launcher: Init creates it, Launch starts it, Pause halts it and
 * DropShake releases it. Without a shake, Launch and Pause do nothing.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/CameraShakeLauncher.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Weapons::Typical::Launchers {

// The shake is not shared with the copy, which makes its own at Init; otherwise dropping one
// launcher would end the other's shake.
CameraShakeLauncher::CameraShakeLauncher(const CameraShakeLauncher& other)
    : LauncherBase(other),
      ApplyOnDamage(other.ApplyOnDamage),
      amplitude(other.amplitude),
      frequency(other.frequency),
      time(other.time),
      axisXMultiplier(other.axisXMultiplier),
      axisYMultiplier(other.axisYMultiplier) {}

CameraShakeLauncher::~CameraShakeLauncher() {
    DropShake();
}

void CameraShakeLauncher::Init(WeaponItem* /*weaponItem*/,
                               const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) {
    // A repeated Init releases the earlier shake before its pointer is replaced.
    DropShake();
    if (auto arenas = GameServices::GameServicesHub::ArenasService()) {
        shake = arenas->CreateCameraShake();
    }
}

void CameraShakeLauncher::Launch(bool /*isRevert*/) {
    if (shake == nullptr) {
        return;
    }
    // Undoes an earlier Pause, so that the new shake does not start paused.
    shake->PauseShake(false);
    StartShake(*shake, time, amplitude, frequency, axisXMultiplier, axisYMultiplier);
}

void CameraShakeLauncher::StartShake(Common::Camera::ICameraShake& shake, float time, float amplitude,
                                     float frequency, float axisX, float axisY) {
    shake.SetAxisMultiplier(axisX, axisY);
    // Both must be negative: -1 and -1 become 0.3 and 50, whereas 0.5 and -1 are passed on
    // unchanged.
    const bool defaults = amplitude < 0.0f && frequency < 0.0f;
    const float shakeAmplitude = defaults ? DefaultAmplitude : amplitude;
    const float shakeFrequency = defaults ? DefaultFrequency : frequency;
    if (time > 0.0f) {
        shake.ShakeOnce(time, shakeAmplitude, shakeFrequency);
    } else if (time < 0.0f) {
        shake.EnableShake(shakeAmplitude, shakeFrequency);
    }
}

void CameraShakeLauncher::Pause() {
    if (shake != nullptr) {
        shake->PauseShake(true);
    }
}

void CameraShakeLauncher::Drop() {
    DropShake();
    LauncherBase::Drop();
}

void CameraShakeLauncher::DropShake() {
    if (shake != nullptr) {
        // The member is emptied before the call, so the destructor running after Drop finds
        // nothing left to release.
        auto dropped = std::move(shake);
        shake = nullptr;
        dropped->Drop();
    }
}

}  // namespace Game::Weapons::Typical::Launchers

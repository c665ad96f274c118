#pragma once

#include <memory>

#include "game/Scripts/Common/Camera/ICameraShake.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Shakes the main camera on launch: once for `time` seconds when it is positive, until paused when
// it is negative, not at all for 0. With both amplitude and frequency negative the shake uses 0.3
// and 50. The shake is its own, made at Init through the arenas service (none without a camera), and
// dropped with the launcher, which puts the camera back.
class CameraShakeLauncher final : public LauncherBase {
public:
    static constexpr float DefaultAmplitude = 0.3f;
    static constexpr float DefaultFrequency = 50.0f;

    // Holders that know the kind fire it only when their action reached a body.
    bool ApplyOnDamage = false;
    float amplitude = -1.0f;
    float frequency = -1.0f;
    float time = 0.5f;
    float axisXMultiplier = 1.0f;
    float axisYMultiplier = 1.0f;

    CameraShakeLauncher() = default;
    CameraShakeLauncher(const CameraShakeLauncher& other);
    ~CameraShakeLauncher() override;

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    void Pause();
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<CameraShakeLauncher>(*this);
    }

    const std::shared_ptr<Common::Camera::ICameraShake>& Shake() const { return shake; }

    // The weapons' shake rule on a behaviour: the axis multipliers, then one shake of the time (above
    // 0), an endless one (below 0) or none (0), with 0.3 and 50 when amplitude and frequency are both
    // negative.
    static void StartShake(Common::Camera::ICameraShake& shake, float time, float amplitude, float frequency,
                           float axisX, float axisY);

private:
    void DropShake();

    std::shared_ptr<Common::Camera::ICameraShake> shake;
};

}  // namespace Game::Weapons::Typical::Launchers

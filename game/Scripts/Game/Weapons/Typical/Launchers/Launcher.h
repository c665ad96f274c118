#pragma once

#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/GateAnimationSettings.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherMotion.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/VibrationSettings.h"

namespace Game::Weapons::Typical {
class WeaponFirearm;
}

namespace Game::Weapons::Typical::Launchers {

// A firearm's barrel: one bullet per launch point on every launch (turned by 180 degrees when the
// weapon is mirrored), the muzzle particles, one ejected case, and the recoil and gate motions. In
// continuous fire it launches every `fireDelay` seconds.
//
// Its own Stop (ending both motions) is not the contract's: a holder reaches it only through a
// Launcher reference, and the contract's Stop does nothing on it.
class Launcher : public LauncherBase {
public:
    engine::AssetRef<engine::GameObject> bulletTemplate;
    std::vector<engine::Ref<engine::Transform>> launchTransfoms;
    float fireDelay = 0.0f;
    bool useDelayAtStart = false;
    engine::Ref<engine::ParticleSystem> shootParticles;
    engine::Ref<engine::ParticleSystem> resetParticles;
    engine::Ref<engine::ParticleSystem> sleevesParticles;
    bool useVibration = false;
    VibrationSettings vibrationSettings;
    bool useGateAnimation = false;
    GateAnimationSettings gateAnimationSettings;

    Launcher() = default;
    Launcher(const Launcher& other);
    ~Launcher() override;

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    // The form its firearm calls: bullets are tagged with the firearm's transform as their origin.
    virtual void Init(WeaponFirearm* owner, WeaponItem* weaponItem,
                      const std::shared_ptr<WeaponConfig>& weaponConfig);
    void Launch(bool isRevert) override;
    virtual void Prepare();
    // One frame of continuous fire: launches (not mirrored) once the rest time falls below 0.
    virtual void Fire(float deltaTime);
    virtual void Reset();
    // Ends the recoil, then the gate motion.
    virtual void Stop();
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override { return std::make_unique<Launcher>(*this); }
    void ListRefs(engine::RefVisitor& refs) override;

    float RestTimeToShoot() const { return restTimeToShoot; }
    bool WasShooting() const { return wasShooting; }
    bool IsVibrating() const { return vibration.Running(); }
    bool IsGateMoving() const { return gate.Running(); }

protected:
    WeaponFirearm* firearm = nullptr;
    WeaponItem* weaponItem = nullptr;
    std::shared_ptr<WeaponConfig> weaponConfig;

private:
    void SpawnBullets(bool isRevert);

    float restTimeToShoot = 0.0f;
    bool wasShooting = false;
    bool shootParticlesRevert = false;
    bool sleevesParticlesRevert = false;
    LauncherMotion vibration;
    LauncherMotion gate;
};

}  // namespace Game::Weapons::Typical::Launchers

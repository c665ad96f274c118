/*
 * Runs a firearm's barrel: one launch spawns the bullets, plays the muzzle and sleeve particles
 * and starts the vibration and gate motions. Init has to come first, because each bullet is
 * initialised with the stored weapon item and config. In continuous fire the caller passes frame
 * times to Fire, which counts restTimeToShoot down to the next Launch, and Launch sets it back to
 * fireDelay. Reset prepares that countdown for the next burst and plays the reset particles if a
 * launch came since the last Prepare or Reset.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/Launcher.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponFirearm.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical::Launchers {

// Weapon, firearm, countdown and motions are not copied, so a clone needs its own Init before it
// launches.
Launcher::Launcher(const Launcher& other)
    : LauncherBase(other),
      bulletTemplate(other.bulletTemplate),
      launchTransfoms(other.launchTransfoms),
      fireDelay(other.fireDelay),
      useDelayAtStart(other.useDelayAtStart),
      shootParticles(other.shootParticles),
      resetParticles(other.resetParticles),
      sleevesParticles(other.sleevesParticles),
      useVibration(other.useVibration),
      vibrationSettings(other.vibrationSettings),
      useGateAnimation(other.useGateAnimation),
      gateAnimationSettings(other.gateAnimationSettings) {}

Launcher::~Launcher() = default;

void Launcher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
}

// The owner is stored before the virtual two-argument Init runs, so an override of that one can
// already use it.
void Launcher::Init(WeaponFirearm* owner, WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    firearm = owner;
    Init(item, config);
}

void Launcher::Launch(bool isRevert) {
    wasShooting = true;
    restTimeToShoot = fireDelay;
    if (bulletTemplate.HasPath()) {
        SpawnBullets(isRevert);
    }
    if (engine::ParticleSystem* particles = shootParticles.Get()) {
        // The rotation is written only when the mirrored state changes; until the first mirrored
        // launch the system keeps the rotation it came with.
        if (isRevert != shootParticlesRevert) {
            particles->GetTransform().SetLocalEulerAngles(
                engine::Vector3(0.0f, 0.0f, isRevert ? 180.0f : 0.0f));
            shootParticlesRevert = isRevert;
        }
        particles->Play();
    }
    if (engine::ParticleSystem* sleeves = sleevesParticles.Get()) {
        if (isRevert != sleevesParticlesRevert) {
            const engine::Vector3 flip(isRevert ? 1.0f : 0.0f, 0.0f, 0.0f);
            for (auto* renderer :
                 sleeves->GetGameObject().GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
                renderer->SetFlip(flip);
            }
            sleevesParticlesRevert = isRevert;
        }
        sleeves->Emit(1);
    }
    if (useVibration) {
        const VibrationSettings& v = vibrationSettings;
        // Without a custom duration the motion is as long as the pause between two shots of
        // continuous fire.
        vibration.Start(v.vibrationTransform, v.useCustomDuration ? v.customDuration : fireDelay,
                        v.xMotionAmplitude, v.xMotionCurve, v.maxRotationAngle, v.rotationCurve);
    }
    if (useGateAnimation) {
        const GateAnimationSettings& g = gateAnimationSettings;
        // The zero angle and empty curve leave the rotation out, since LauncherMotion turns a part
        // only for an angle above 0.
        gate.Start(g.gateTransform, g.useCustomDuration ? g.customDuration : fireDelay, g.xMotionDelta,
                   g.xMotionCurve, 0.0f, engine::AnimationCurve());
    }
}

void Launcher::SpawnBullets(bool isRevert) {
    const std::shared_ptr<engine::GameObject> bullet = bulletTemplate.Get();
    if (bullet == nullptr) {
        return;
    }
    // Null when only the two-argument Init was called; the bullets are then spawned without the
    // origin components.
    engine::Transform* origin = firearm != nullptr ? &firearm->GetTransform() : nullptr;
    for (const auto& point : launchTransfoms) {
        engine::Transform* at = point.Get();
        if (at == nullptr) {
            continue;
        }
        engine::Vector3 angles = at->EulerAngles();
        if (isRevert) {
            // A point turned to 30 degrees about z gives 210, so the bullet faces the opposite
            // way.
            angles.z += 180.0f;
        }
        engine::GameObject* made =
            engine::Object::Instantiate(bullet.get(), at->Position(), engine::Quaternion::Euler(angles));
        if (made == nullptr) {
            continue;
        }
        if (origin != nullptr) {
            Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, *origin);
        }
        // One bullet template may hold several damage items, on itself or its children, and each
        // needs the weapon and config.
        for (auto* item : made->GetComponentsInChildren<WeaponPhysDamageItem>(true)) {
            item->Initialize(weaponItem, weaponConfig);
        }
    }
}

void Launcher::Prepare() {
    wasShooting = false;
}

void Launcher::Fire(float deltaTime) {
    // With a fireDelay of 0.1 and frames of 0.03 the rest goes 0.07, 0.04, 0.01, -0.02, so the
    // launch comes on the fourth frame. Launch then sets the full 0.1 again: the overshoot is not
    // carried over, and a long frame still gives one launch.
    restTimeToShoot -= deltaTime;
    if (restTimeToShoot < 0.0f) {
        Launch(false);
    }
}

void Launcher::Reset() {
    // At 0 the next Fire with a positive frame time launches at once; with useDelayAtStart a whole
    // fireDelay passes first.
    restTimeToShoot = useDelayAtStart ? fireDelay : 0.0f;
    if (wasShooting) {
        wasShooting = false;
        if (engine::ParticleSystem* particles = resetParticles.Get()) {
            particles->Play();
        }
    }
}

void Launcher::Stop() {
    if (useVibration) {
        vibration.End();
    }
    if (useGateAnimation) {
        gate.End();
    }
}

// Both motions end whatever the use flags say now; End does nothing on an idle motion.
void Launcher::Drop() {
    vibration.End();
    gate.End();
    LauncherBase::Drop();
}

void Launcher::ListRefs(engine::RefVisitor& refs) {
    for (auto& point : launchTransfoms) {
        refs(point);
    }
    refs(shootParticles);
    refs(resetParticles);
    refs(sleevesParticles);
    refs(vibrationSettings.vibrationTransform);
    refs(gateAnimationSettings.gateTransform);
}

}  // namespace Game::Weapons::Typical::Launchers

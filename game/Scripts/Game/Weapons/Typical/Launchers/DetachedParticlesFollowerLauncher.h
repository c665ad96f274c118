#pragma once

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/DetachedParticlesFollower.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Detaches its particles on the first launch and lets them follow their former parent (see
// DetachedParticlesFollower); later launches do nothing. The follower is made at Init, from where the
// particles are then, and goes with the launcher.
class DetachedParticlesFollowerLauncher final : public LauncherBase {
public:
    engine::Ref<engine::ParticleSystem> particles;
    bool destroyOnStop = false;
    float destroyDelay = 1.0f;

    DetachedParticlesFollowerLauncher() = default;
    DetachedParticlesFollowerLauncher(const DetachedParticlesFollowerLauncher& other)
        : LauncherBase(other),
          particles(other.particles),
          destroyOnStop(other.destroyOnStop),
          destroyDelay(other.destroyDelay) {}
    ~DetachedParticlesFollowerLauncher() override;

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<DetachedParticlesFollowerLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    DetachedParticlesFollower* Follower() const { return follower.get(); }

private:
    std::unique_ptr<DetachedParticlesFollower> follower;
};

}  // namespace Game::Weapons::Typical::Launchers

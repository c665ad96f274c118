#pragma once

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Lets a playing particle system go: out of its parent (world pose kept), no longer looping, and
// destroying itself once its particles are gone. It does not play it.
class ParticleDetachLauncher final : public LauncherBase {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;

    ParticleDetachLauncher() = default;
    ParticleDetachLauncher(const ParticleDetachLauncher& other)
        : LauncherBase(other), particleSystem(other.particleSystem) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<ParticleDetachLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers

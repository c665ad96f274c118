#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Plays its particles, turned by 180 degrees about the screen axis whenever the mirrored state is not
// `revert`; the turn is set only when the mirrored state changes.
class RotatedParticlesLauncher final : public LauncherBase {
public:
    engine::Ref<engine::ParticleSystem> shootParticles;
    bool revert = false;

    RotatedParticlesLauncher() = default;
    RotatedParticlesLauncher(const RotatedParticlesLauncher& other)
        : LauncherBase(other), shootParticles(other.shootParticles), revert(other.revert) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<RotatedParticlesLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    bool lastRevert = false;
};

}  // namespace Game::Weapons::Typical::Launchers

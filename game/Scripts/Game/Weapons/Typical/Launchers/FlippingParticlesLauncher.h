#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Emits exactly one particle (an ejected case); the particle renderers under the system are flipped
// on x while mirrored, set only when the mirrored state changes.
class FlippingParticlesLauncher final : public LauncherBase {
public:
    engine::Ref<engine::ParticleSystem> shootParticles;

    FlippingParticlesLauncher() = default;
    FlippingParticlesLauncher(const FlippingParticlesLauncher& other)
        : LauncherBase(other), shootParticles(other.shootParticles) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<FlippingParticlesLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    bool lastRevert = false;
};

}  // namespace Game::Weapons::Typical::Launchers

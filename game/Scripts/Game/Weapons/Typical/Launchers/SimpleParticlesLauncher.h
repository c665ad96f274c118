#pragma once

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Plays its particles; unless `hasParent`, it first takes them out of their parent (world pose kept).
class SimpleParticlesLauncher final : public LauncherBase {
public:
    engine::Ref<engine::ParticleSystem> shootParticles;
    bool hasParent = false;

    SimpleParticlesLauncher() = default;
    SimpleParticlesLauncher(const SimpleParticlesLauncher& other)
        : LauncherBase(other), shootParticles(other.shootParticles), hasParent(other.hasParent) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<SimpleParticlesLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers

#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// One copy of the particle template per spawn point, in the world at the point, playing once and
// destroying itself when done.
class DetachedParticlesSpawnerLauncher final : public LauncherBase {
public:
    engine::AssetRef<engine::GameObject> particles;
    std::vector<engine::Ref<engine::Transform>> spawnTransfroms;

    DetachedParticlesSpawnerLauncher() = default;
    DetachedParticlesSpawnerLauncher(const DetachedParticlesSpawnerLauncher& other)
        : LauncherBase(other), particles(other.particles), spawnTransfroms(other.spawnTransfroms) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<DetachedParticlesSpawnerLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers

#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical::Launchers {

// A particle effect from the weapon's effects pool, placed at a pose under `positioningTransform`,
// then let go into the world and played. After the effect's duration (unscaled time) it goes back to
// the pool, or is destroyed when its weapon item is gone by then.
class PoolParticlesLauncher final : public LauncherBase {
public:
    engine::AssetRef<engine::GameObject> effectTemplate;
    engine::Ref<engine::Transform> positioningTransform;
    engine::Vector3 initLocalPosition;
    engine::Vector3 initLocalRotation;

    PoolParticlesLauncher() = default;
    PoolParticlesLauncher(const PoolParticlesLauncher& other)
        : LauncherBase(other),
          effectTemplate(other.effectTemplate),
          positioningTransform(other.positioningTransform),
          initLocalPosition(other.initLocalPosition),
          initLocalRotation(other.initLocalRotation) {}

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<PoolParticlesLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<WeaponItem> weaponItem;
    std::shared_ptr<WeaponItem::Pool> effectsPool;
};

}  // namespace Game::Weapons::Typical::Launchers

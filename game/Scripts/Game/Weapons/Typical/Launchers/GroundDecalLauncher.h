#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Leaves a random decal of its variants on the arena floor under its creator (raised by the offset,
// or a random part of it); nothing when the creator is more than `maxDistanceToFloor` above the
// floor (0: any height). Decals stay.
class GroundDecalLauncher final : public LauncherBase {
public:
    std::vector<engine::AssetRef<engine::GameObject>> decalTemplateVariants;
    engine::Ref<engine::Transform> decalCreatorTransform;
    float decalYPositionOffset = 0.0f;
    bool randomizeYOffset = false;
    float maxDistanceToFloor = 0.0f;

    GroundDecalLauncher() = default;
    GroundDecalLauncher(const GroundDecalLauncher& other);

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<GroundDecalLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    engine::GameObject* LastDecal() const { return lastDecal.Get(); }

private:
    engine::Ref<engine::GameObject> lastDecal;
};

}  // namespace Game::Weapons::Typical::Launchers

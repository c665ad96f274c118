#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Tweens a transform's local scale to `targetScale` over `scaleDuration` seconds (game time); the
// tween stops when the transform goes.
class ScaleLauncher final : public LauncherBase {
public:
    engine::Ref<engine::Transform> transformToScale;
    engine::Vector3 targetScale{1.0f, 1.0f, 1.0f};
    float scaleDuration = 0.0f;

    ScaleLauncher() = default;
    ScaleLauncher(const ScaleLauncher& other)
        : LauncherBase(other),
          transformToScale(other.transformToScale),
          targetScale(other.targetScale),
          scaleDuration(other.scaleDuration) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override { return std::make_unique<ScaleLauncher>(*this); }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers

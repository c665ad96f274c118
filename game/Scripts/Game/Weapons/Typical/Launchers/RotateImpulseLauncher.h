#pragma once

#include <memory>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Sets a body's angular velocity to `angularVelocity` (degrees per second); with
// `isRandomDirection` the stored sign flips with probability one half first, and stays flipped.
class RotateImpulseLauncher final : public LauncherBase {
public:
    engine::Ref<engine::Rigidbody2D> rigidbodyComponent;
    float angularVelocity = 0.0f;
    bool isRandomDirection = false;

    RotateImpulseLauncher() = default;
    RotateImpulseLauncher(const RotateImpulseLauncher& other)
        : LauncherBase(other),
          rigidbodyComponent(other.rigidbodyComponent),
          angularVelocity(other.angularVelocity),
          isRandomDirection(other.isRandomDirection) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<RotateImpulseLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers

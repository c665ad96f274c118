#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Wakes a static body: dynamic, optionally a new centre of mass, and a twist of `torqueValue`
// (anticlockwise when mirrored, clockwise otherwise). The contract's Stop makes it static again.
class WeaponRigidbodyActivatingLauncher final : public LauncherBase {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    bool useCenterOfMass = false;
    engine::Vector2 centerOfMass;
    float torqueValue = 0.0f;

    WeaponRigidbodyActivatingLauncher() = default;
    WeaponRigidbodyActivatingLauncher(const WeaponRigidbodyActivatingLauncher& other)
        : LauncherBase(other),
          rigidbody2D(other.rigidbody2D),
          useCenterOfMass(other.useCenterOfMass),
          centerOfMass(other.centerOfMass),
          torqueValue(other.torqueValue) {}

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<WeaponRigidbodyActivatingLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    void OnStop() override;
};

}  // namespace Game::Weapons::Typical::Launchers

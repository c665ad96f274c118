/*
 * Declares a launcher that acts on one referenced body and needs neither the weapon nor the
 * mirroring.
 */
#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// Moves a body's centre of mass to `centerOfMass` (body-local).
class CenterOfMassSetterLauncher final : public LauncherBase {
public:
    engine::Ref<engine::Rigidbody2D> targetRigidbody;
    engine::Vector2 centerOfMass;

    CenterOfMassSetterLauncher() = default;
    // The copy refers to the same body as its source, so launching either one changes that body.
    CenterOfMassSetterLauncher(const CenterOfMassSetterLauncher& other)
        : LauncherBase(other), targetRigidbody(other.targetRigidbody), centerOfMass(other.centerOfMass) {}

    // Both values come from the fields, so there is nothing to prepare before Launch.
    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<CenterOfMassSetterLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical::Launchers

#pragma once

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"

namespace Game::Weapons::WeaponControllers {

// The firearm controller for a gun that hangs from a grabbed body: the finger moves the body on the
// gun's grab point with physics moves and turns it towards the live character part nearest to the
// finger (or along the finger's motion), the gun flips only once the target lies more than 3 units
// to the other side, the preview starts at the gun's aim point along the gun's own rotation, and the
// gun's touch turrets show their touch marks while the finger is down. The touch service does not
// choose it; a gun that offers a grab point and a body is built with it.
class FirearmWeaponTouchControllerPhysics final : public FirearmWeaponTouchController {
public:
    // The finger must pass the gun by more than this many units to flip it.
    static constexpr float FlipDistance = 3.0f;
    // Length of the target point laid along the finger's motion.
    static constexpr float MotionTargetLength = 100.0f;
    // Share of the way the aim moves towards the nearest part each update.
    static constexpr float AimFollow = 0.15f;

    void Initialize(Weapons::WeaponItem* item,
                    const std::shared_ptr<WeaponControllerSettings>& value) override;
    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    using FirearmWeaponTouchController::TouchPosition;
    // Stores the point and moves the grabbed body there.
    void TouchPosition(const engine::Vector2& point) override;

    void SetTurretActivatedByTouch(bool active);
    void SetTransformRotation();
    // The direction of the gun's body, mirrored with it.
    engine::Vector2 GetWeaponItemRotation() const;

    engine::Rigidbody2D* GrabRigidbody() const { return grabRigidbody.Get(); }

private:
    engine::Ref<engine::Rigidbody2D> grabRigidbody;
    engine::Ref<engine::Rigidbody2D> weaponItemRigidbody;
};

}  // namespace Game::Weapons::WeaponControllers

/*
 * Moves and turns a gun through its rigidbodies instead of its transform. The finger drags the
 * grab body, the nearest live character part sets the target, and the preview is directed by the
 * weapon body's actual rotation. StartTouch and UpdateTouch both move first, then turn, then read
 * the rotation back. Turret marks are shown only between touch start and end.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchControllerPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurret.h"

namespace Game::Weapons::WeaponControllers {

namespace {

constexpr float RadToDeg = 57.29578f;

// Zero within floating-point tolerance.
bool ApproximatelyZero(float value) {
    // A nonzero value is not below a millionth of itself, so the fixed floor of about 1.1e-44
    // decides. In effect only zero and the very smallest denormals pass; a motion of 1e-6 still
    // counts.
    return std::abs(value) <
           std::max(1e-6f * std::abs(value), std::numeric_limits<float>::denorm_min() * 8.0f);
}

// The live character part nearest to the point, or none.
TobbleModule::Parts::TobbleSkeletonPart* NearestLivePart(const engine::Vector2& point) {
    const auto characters = GameServices::GameServicesHub::CharacterService();
    return characters ? characters->GetNearestAliveTobblePart(point) : nullptr;
}

}  // namespace

void FirearmWeaponTouchControllerPhysics::Initialize(Weapons::WeaponItem* item,
                                                     const std::shared_ptr<WeaponControllerSettings>& value) {
    FirearmWeaponTouchController::Initialize(item, value);
    Typical::FirearmSingleWeaponItemBase* gun = WeaponItem();
    if (gun == nullptr) {
        return;
    }
    gun->SetWeaponTouchController(this);
    SetTurretActivatedByTouch(false);
    engine::Transform* grab = gun->GrabTransform();
    // Two bodies are kept: this one receives the moves and turns, while the weapon item's body is
    // only read for its rotation. Without a grab transform the touch is still tracked but moves
    // nothing.
    grabRigidbody = grab != nullptr ? grab->GetGameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    weaponItemRigidbody = gun->WeaponItemRigidbody();
}

// Replaces the base version, so RefreshWeaponPosition is not called; the grab body carries the gun
// instead.
void FirearmWeaponTouchControllerPhysics::TouchPosition(const engine::Vector2& point) {
    touchPosition = point;
    if (engine::Rigidbody2D* body = grabRigidbody.Get()) {
        body->MovePosition(point);
    }
}

void FirearmWeaponTouchControllerPhysics::SetTurretActivatedByTouch(bool active) {
    Typical::FirearmSingleWeaponItemBase* gun = WeaponItem();
    if (gun == nullptr) {
        return;
    }
    for (Touch::TouchTurret::WeaponTouchTurret* turret :
         gun->GetElementsByType<Touch::TouchTurret::WeaponTouchTurret>()) {
        if (engine::Transform* mark = turret->activateByTouch.Get()) {
            mark->GetGameObject().SetActive(active);
        }
    }
}

Common::Touch::ITouchHandler* FirearmWeaponTouchControllerPhysics::StartTouch(
    int, const engine::Vector2& position) {
    Typical::FirearmSingleWeaponItemBase* gun = WeaponItem();
    if (gun == nullptr) {
        return nullptr;
    }
    touched = true;
    TouchPosition(GetTouchWorldPos2(position));
    aimVector = engine::Vector2(0.0f, -1.0f);
    if (const auto* part = NearestLivePart(TouchPosition())) {
        // The aim runs from the gun's start aim position, not from the finger as in the base
        // class. Without a live part it stays straight down.
        aimVector = part->Position() - gun->GetWeaponStartAimPosition();
    }
    if (settings->RotateTransformOnStart()) {
        SetTransformRotation();
    }
    if (auto* predictor = gun->WeaponTouchTurretTrajectoryPredictor()) {
        predictor->SetPosition(gun->GetWeaponStartAimPosition());
        // Uses the body's rotation rather than aimVector, so the preview follows where the gun
        // points and not where it is meant to turn.
        predictor->SetDirection(GetWeaponItemRotation());
    }
    SetTurretActivatedByTouch(true);
    FireOnTouchStarted();
    return this;
}

// Chooses its target afresh on each call and does not read aimVector. The steps depend on each
// other: the side chosen in the second decides whether the third must reverse the angle.
void FirearmWeaponTouchControllerPhysics::SetTransformRotation() {
    Typical::FirearmSingleWeaponItemBase* gun = WeaponItem();
    if (gun == nullptr) {
        return;
    }
    // 1. The target: the nearest live part, else a point far along the finger's motion.
    engine::Vector2 target;
    if (const auto* part = NearestLivePart(TouchPosition())) {
        target = part->Position();
    } else {
        const engine::Vector2 motion = TouchPosition() - lastTouchPos;
        // With no part and no motion there is no direction to take, so the gun keeps its side and
        // angle; normalizing a zero vector would give none either.
        if (ApproximatelyZero(motion.x) && ApproximatelyZero(motion.y)) {
            return;
        }
        target = TouchPosition() + motion.Normalized() * MotionTargetLength;
    }
    // 2. The side, only past the flip distance.
    const bool flip = settings->IsFlipTransformByDirectionX();
    engine::Transform* revert = gun->RevertRoot();
    if (flip && revert != nullptr) {
        const float side = target.x - TouchPosition().x;
        const float scaleX = revert->LocalScale().x;
        // Between -FlipDistance and FlipDistance the current side is kept, which stops the gun
        // from flickering between sides when the target is almost straight above or below the
        // finger. The scale test skips a flip that is already in place.
        if (side < -FlipDistance && scaleX > 0.0f) {
            revert->SetLocalScale(engine::Vector3(-1.0f, 1.0f, 1.0f));
        } else if (side > FlipDistance && scaleX < 0.0f) {
            revert->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        }
    }
    // 3. The turn of the grabbed body.
    if (!settings->RotateTransformByAim()) {
        return;
    }
    engine::Vector2 v = target - gun->GetWeaponStartAimPosition();
    if (flip && revert != nullptr && revert->LocalScale().x < 0.0f) {
        // A mirrored gun faces left at 0 degrees, so the vector is reversed before the angle is
        // taken. A v of (-3, 1) becomes (3, -1); clamped, that is (1, 0) and an angle of 0, which
        // points the mirrored gun left.
        v = engine::Vector2(-v.x, -v.y);
    }
    if (settings->RotateTransformByAimClamp()) {
        // The longer component wins and a tie goes to the vertical: (2, -2) becomes (0, -1), or
        // -90 degrees.
        v = std::abs(v.x) > std::abs(v.y) ? engine::Vector2(v.x < 0.0f ? -1.0f : 1.0f, 0.0f)
                                          : engine::Vector2(0.0f, v.y < 0.0f ? -1.0f : 1.0f);
    }
    if (engine::Rigidbody2D* body = grabRigidbody.Get()) {
        body->MoveRotation(std::atan2(v.y, v.x) * RadToDeg);
    }
}

// The reverse of the angle step in SetTransformRotation: turns the body's degrees into a unit
// vector and undoes the mirroring. At 0 degrees the result is (1, 0), or (-1, 0) with a negative
// scale x. Without a body it is zero.
engine::Vector2 FirearmWeaponTouchControllerPhysics::GetWeaponItemRotation() const {
    const engine::Rigidbody2D* body = weaponItemRigidbody.Get();
    if (body == nullptr) {
        return engine::Vector2(0.0f, 0.0f);
    }
    const float radians = body->Rotation() / RadToDeg;
    const engine::Vector2 direction(std::cos(radians), std::sin(radians));
    return body->GetGameObject().GetTransform().LocalScale().x < 0.0f
               ? engine::Vector2(-direction.x, -direction.y)
               : direction;
}

void FirearmWeaponTouchControllerPhysics::UpdateTouch(int, const engine::Vector2& position) {
    Typical::FirearmSingleWeaponItemBase* gun = WeaponItem();
    if (gun == nullptr) {
        return;
    }
    const engine::Vector2 world = GetTouchWorldPos2(position);
    auto* predictor = gun->WeaponTouchTurretTrajectoryPredictor();
    if (predictor != nullptr) {
        predictor->GetGameObject().SetActive(true);
    }
    TouchPosition(world);
    // Read after the move, so that the preview and the aim start from where the gun is now.
    const engine::Vector2 start = gun->GetWeaponStartAimPosition();
    if (predictor != nullptr) {
        predictor->SetPosition(start);
    }
    SetTransformRotation();
    if (const auto* part = NearestLivePart(start)) {
        // Closes only the share AimFollow of the gap per update, so the aim trails a moving part
        // instead of jumping to it. With no live part it keeps its last value.
        aimVector = aimVector + (part->Position() - start - aimVector) * AimFollow;
    }
    if (predictor != nullptr) {
        predictor->SetDirection(GetWeaponItemRotation());
    }
    // Must come after SetTransformRotation, which takes the finger's motion as the touch position
    // minus this one; stored earlier, the motion would be zero.
    lastTouchPos = world;
    activeTime += engine::Time::DeltaTime();
}

void FirearmWeaponTouchControllerPhysics::EndTouch(int fingerId, const engine::Vector2& position) {
    FirearmWeaponTouchController::EndTouch(fingerId, position);
    ResetBurstShots();
    Typical::FirearmSingleWeaponItemBase* gun = WeaponItem();
    if (auto* predictor = gun != nullptr ? gun->WeaponTouchTurretTrajectoryPredictor() : nullptr) {
        predictor->GetGameObject().SetActive(false);
    }
    touched = false;
    lastTouchPos = GetTouchWorldPos2(position);
    // Without this option the last aim vector outlives the touch, until the next StartTouch
    // replaces it.
    if (settings->ResetTrajectoryOntouchEnd()) {
        aimVector = engine::Vector2(0.0f, 0.0f);
        SetTransformRotation();
    }
    SetTurretActivatedByTouch(false);
    FireOnTouchEnded();
}

}  // namespace Game::Weapons::WeaponControllers

/*
 * Three components that turn their object a little or fully on each Updater step: along a body's
 * velocity, gradually towards a target, or straight at a target. Awake fills an empty reference,
 * and CustomUpdate does nothing while that reference is empty. OnEnable and OnDisable must stay
 * paired, because the Updater is handed a bare pointer to the component.
 */
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponTransformRotators.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Controls/Rotation/RotationMath.h"

namespace Game::Weapons::Controls::Rotation {

using Common::UpdaterSystem::Updater;

void WeaponTransformRotatorToMoveDirection::Awake() {
    if (!rigidbody) {
        rigidbody = GetGameObject().GetComponent<engine::Rigidbody2D>();
    }
}
void WeaponTransformRotatorToMoveDirection::OnEnable() {
    Updater::Instance().Register(this);
}
void WeaponTransformRotatorToMoveDirection::OnDisable() {
    Updater::Instance().Unregister(this);
}
void WeaponTransformRotatorToMoveDirection::CustomUpdate(float) {
    if (!rigidbody) {
        return;
    }
    const engine::Vector2 v = rigidbody->Velocity();
    // A body at rest gives atan2(0, 0) = 0, so the object turns to angle 0 and does not hold its
    // last heading.
    GetTransform().SetRotation(engine::Quaternion::EulerZ(std::atan2(v.y, v.x) * 57.29578f));
}

void WeaponTransformRotatorToObject::Awake() {
    // Looked up only here, so if no character body is found at this point the component stays idle
    // until AimTransform is set.
    if (!AimTransform) {
        AimTransform = CharacterBodyTransform();
    }
}
void WeaponTransformRotatorToObject::OnEnable() {
    Updater::Instance().Register(this);
}
void WeaponTransformRotatorToObject::OnDisable() {
    Updater::Instance().Unregister(this);
}
void WeaponTransformRotatorToObject::CustomUpdate(float deltaTime) {
    if (!AimTransform) {
        return;
    }
    const engine::Vector3 to = AimTransform->Position() - GetTransform().Position();
    const engine::Vector3 right3 = GetTransform().Right();
    const engine::Vector2 w(to.x, to.y);
    const engine::Vector2 right(right3.x, right3.y);
    // The angle is the whole turn still to go, and t is this step's share of it: at speed 10, a
    // step of 0.1 seconds and 50 degrees to go, t is 1 / 50 = 0.02.
    const float alpha = engine::Vector2::Angle(w, right);
    // Facing the target already: no division by a zero angle.
    const float t = alpha > 0.0f ? std::clamp(RotationSpeed * deltaTime / alpha, 0.0f, 1.0f) : 1.0f;
    // Blends from the current right axis to the target offset. The offset keeps its full length,
    // so a distant target weighs more in the blend.
    SetAxis(GetTransform(), engine::Vector3::Right(), right + (w - right) * t);
}

void WeaponTransformLookAtTarget::Awake() {
    if (!target) {
        target = CharacterBodyTransform();
    }
}
void WeaponTransformLookAtTarget::OnEnable() {
    Updater::Instance().Register(this);
}
void WeaponTransformLookAtTarget::OnDisable() {
    Updater::Instance().Unregister(this);
}
void WeaponTransformLookAtTarget::CustomUpdate(float) {
    if (!target) {
        return;
    }
    GetTransform().LookAt(*target);
    const engine::Vector3 to = target->Position() - GetTransform().Position();
    // Runs after LookAt so that aiming the up axis has the last word on the rotation. The depth
    // difference is dropped.
    SetAxis(GetTransform(), engine::Vector3::Up(), engine::Vector2(to.x, to.y));
}

}  // namespace Game::Weapons::Controls::Rotation

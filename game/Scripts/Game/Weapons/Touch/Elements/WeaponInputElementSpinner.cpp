/*
 * Turns a finger's movement around a centre into a rotation and a value. A touch update adds the
 * signed angle between the previous and the current finger direction to the stored angle, limits
 * it, rotates the transform and derives the value; SetInputElementValue works back from value to
 * angle. The start angle is added only when the rotation is applied, so the stored angle and the
 * value both count from zero.
 */
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElementSpinner.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Touch::Elements {

namespace {

constexpr float RadToDeg = 57.29578f;

// The signed angle from a to b in degrees, counter-clockwise positive; 0 for a zero vector.
float SignedAngle(const engine::Vector2& a, const engine::Vector2& b) {
    const float lengths = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio slightly outside -1..1, where acos would return NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    const float unsignedAngle = std::acos(cosine) * RadToDeg;
    // The cross product gives the sign: from (1, 0) to (0, 1) it is 1, so the result is +90; the
    // reverse order gives -90.
    return a.x * b.y - a.y * b.x >= 0.0f ? unsignedAngle : -unsignedAngle;
}

}  // namespace

void WeaponInputElementSpinner::Awake() {
    WeaponInputElement::Awake();
    if (RotateTransform.Get() == nullptr) {
        RotateTransform = engine::Ref<engine::Transform>(&GetGameObject().GetTransform());
    }
    // Without this the start angle stays 0, and the first applied rotation replaces the z rotation
    // the transform had.
    if (StartAngleFromTransform) {
        startAngle = RotateTransform->EulerAngles().z;
    }
}

Common::Touch::ITouchHandler* WeaponInputElementSpinner::StartTouch(int fingerId,
                                                                    const engine::Vector2& position) {
    // Tested before the base call, which sets the flag when it accepts the finger.
    if (!touched) {
        deltaAngle = 0.0f;
    }
    return WeaponInputElement::StartTouch(fingerId, position);
}

void WeaponInputElementSpinner::UpdateTouch(int, const engine::Vector2& position) {
    if (!touched || RotateTransform.Get() == nullptr) {
        return;
    }
    const engine::Vector3 world = GetTouchWorldPos(position);
    const engine::Vector3 centre = RotateTransform->Position();
    const engine::Vector2 a(prevTouchPos.x - centre.x, prevTouchPos.y - centre.y);
    const engine::Vector2 b(world.x - centre.x, world.y - centre.y);
    deltaAngle = SignedAngle(a, b);
    const float turned = angle + deltaAngle;
    // Turn beyond the limit is dropped, not stored: with a range of 180, an angle of 170 turned by
    // 30 stops at 180, and turning back by 10 moves the handle at once to 170.
    angle =
        InverseRotation ? std::clamp(turned, -RotatedAngle, 0.0f) : std::clamp(turned, 0.0f, RotatedAngle);
    ApplyRotation();
    ElementValue(RotatedAngle != 0.0f ? std::fabs(angle) / RotatedAngle : 0.0f);
    prevTouchPos = engine::Vector2(world.x, world.y);
}

void WeaponInputElementSpinner::EndTouch(int fingerId, const engine::Vector2& position) {
    WeaponInputElement::EndTouch(fingerId, position);
    StopChangeSound();
}

void WeaponInputElementSpinner::SetInputElementValue(float value) {
    ElementValue(value);
    // A value of 0.25 with a range of 180 gives 45, or -45 when inverted; the getter supplies the
    // clamped value, so the angle stays in range.
    angle = RotatedAngle * ElementValue() * (InverseRotation ? -1.0f : 1.0f);
    ApplyRotation();
}

void WeaponInputElementSpinner::ApplyRotation() {
    if (engine::Transform* turned = RotateTransform.Get()) {
        turned->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle + startAngle));
    }
}

void WeaponInputElementSpinner::ListRefs(engine::RefVisitor& refs) {
    WeaponInputElement::ListRefs(refs);
    refs(RotateTransform);
}

}  // namespace Game::Weapons::Touch::Elements

/*
 * Mirrors objects by three different tests: which side of the character they stand on, whether
 * their up axis points down, and whether their z angle lies in a range. The angle-based flippers
 * share FlipChanges, which remembers the last answer per axis and reports just the changes.
 */
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponFlippers.h"

#include "game/Scripts/Game/Weapons/Controls/Rotation/RotationMath.h"

namespace Game::Weapons::Controls::Rotation {

void WeaponTransformFlipToTobble::Awake() {
    if (!objectTransform) {
        objectTransform = &GetTransform();
    }
    Flip();
}

void WeaponTransformFlipToTobble::Flip() {
    engine::Vector2 body;
    if (!objectTransform || !CharacterBodyPosition(body, false)) {
        return;
    }
    // The side is judged by this component's own position, even when objectTransform is another
    // object. The current sign is negated, so a second call from the same side turns a scale of 2
    // to -2 and back to 2.
    if (GetTransform().Position().x < body.x) {
        engine::Vector3 scale = objectTransform->LocalScale();
        scale.x = -scale.x;
        objectTransform->SetLocalScale(scale);
    }
}

void WeaponTransformFlipper::FlipSprite() {
    if (directionTransform && directionTransform->Up().y < 0.0f) {
        // Half a turn about the right axis reverses up and leaves right as it was. Up then points
        // upwards, so an immediate second call does nothing.
        directionTransform->RotateAround(directionTransform->Position(), directionTransform->Right(), 180.0f);
    }
}

float SpriteFlipperByRotation::GetCorrectAngleDegrees(float angle) {
    return CorrectAngleDegrees(angle);
}

float TransformScalerInverterByRotation::GetCorrectAngleDegrees(float angle) {
    return CorrectAngleDegrees(angle);
}

FlipByRotationSettings::Changes FlipByRotationSettings::FlipChanges(const engine::Transform& object) {
    const float z = CorrectAngleDegrees(object.LocalEulerAngles().z);
    const auto changed = [z](bool need, float min, float max, bool& flipped) {
        // Both ends are included. With 90 to 270, a z of -170 becomes 190 and flips. A range
        // across 0, such as 350 to 10, matches nothing because min exceeds max.
        const bool flip = min <= z && z <= max;
        if (!need || flip == flipped) {
            return false;
        }
        flipped = flip;
        return true;
    };
    Changes changes;
    changes.x = changed(needFlipByX, minFlipXRotation, maxFlipXRotation, isFlippedByX);
    changes.y = changed(needFlipByY, minFlipYRotation, maxFlipYRotation, isFlippedByY);
    return changes;
}

void SpriteFlipperByRotation::UpdateFlip() {
    // Returning before FlipChanges leaves the remembered flags alone, so a flip due while a
    // reference is missing is still applied later.
    if (!thisTransform || !spriteToFlip) {
        return;
    }
    const Changes changes = FlipChanges(*thisTransform);
    if (changes.x) {
        spriteToFlip->SetFlipX(isFlippedByX);
    }
    if (changes.y) {
        spriteToFlip->SetFlipY(isFlippedByY);
    }
}

void TransformScalerInverterByRotation::UpdateFlip() {
    if (!thisTransform || !transformToFlip) {
        return;
    }
    const Changes changes = FlipChanges(*thisTransform);
    if (changes.x || changes.y) {
        engine::Vector3 scale = transformToFlip->LocalScale();
        // The scale is negated relative to its present value, so this relies on changes being
        // reported once: entering the range mirrors the axis and leaving it mirrors back.
        scale.x = changes.x ? -scale.x : scale.x;
        scale.y = changes.y ? -scale.y : scale.y;
        transformToFlip->SetLocalScale(scale);
    }
}

}  // namespace Game::Weapons::Controls::Rotation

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
    if (GetTransform().Position().x < body.x) {
        engine::Vector3 scale = objectTransform->LocalScale();
        scale.x = -scale.x;
        objectTransform->SetLocalScale(scale);
    }
}

void WeaponTransformFlipper::FlipSprite() {
    if (directionTransform && directionTransform->Up().y < 0.0f) {
        directionTransform->RotateAround(directionTransform->Position(), directionTransform->Right(), 180.0f);
    }
}

float SpriteFlipperByRotation::GetCorrectAngleDegrees(float angle) {
    return CorrectAngleDegrees(angle);
}

float TransformScalerInverterByRotation::GetCorrectAngleDegrees(float angle) {
    return CorrectAngleDegrees(angle);
}

void SpriteFlipperByRotation::UpdateFlip() {
    if (!thisTransform || !spriteToFlip) {
        return;
    }
    const float z = CorrectAngleDegrees(thisTransform->LocalEulerAngles().z);
    if (needFlipByX) {
        const bool flip = minFlipXRotation <= z && z <= maxFlipXRotation;
        if (flip != isFlippedByX) {
            spriteToFlip->SetFlipX(flip);
            isFlippedByX = flip;
        }
    }
    if (needFlipByY) {
        const bool flip = minFlipYRotation <= z && z <= maxFlipYRotation;
        if (flip != isFlippedByY) {
            spriteToFlip->SetFlipY(flip);
            isFlippedByY = flip;
        }
    }
}

void TransformScalerInverterByRotation::UpdateFlip() {
    if (!thisTransform || !transformToFlip) {
        return;
    }
    const float z = CorrectAngleDegrees(thisTransform->LocalEulerAngles().z);
    engine::Vector3 scale = transformToFlip->LocalScale();
    if (needFlipByX) {
        const bool flip = minFlipXRotation <= z && z <= maxFlipXRotation;
        if (flip != isFlippedByX) {
            scale.x = -scale.x;
            isFlippedByX = flip;
        }
    }
    if (needFlipByY) {
        const bool flip = minFlipYRotation <= z && z <= maxFlipYRotation;
        if (flip != isFlippedByY) {
            scale.y = -scale.y;
            isFlippedByY = flip;
        }
    }
    transformToFlip->SetLocalScale(scale);
}

}  // namespace Game::Weapons::Controls::Rotation

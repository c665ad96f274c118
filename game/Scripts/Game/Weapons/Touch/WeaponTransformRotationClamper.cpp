/*
 * Blends the object's local rotation between two poses as the converter's value changes.
 */
#include "game/Scripts/Game/Weapons/Touch/WeaponTransformRotationClamper.h"

#include "engine/scene/Transform.h"

namespace Game::Weapons::Touch {

void WeaponTransformRotationClamper::StartTouch() {
    // Needs no converter, so a touch begins at the start pose whatever value is held.
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(startAngle));
}

void WeaponTransformRotationClamper::UpdateTouch() {
    if (!touchLengthConverter) {
        return;
    }
    // Both poses are rebuilt each time, so changed angles apply at the next update.
    GetTransform().SetLocalRotation(engine::Quaternion::Lerp(engine::Quaternion::Euler(startAngle),
                                                             engine::Quaternion::Euler(endAngle),
                                                             touchLengthConverter->ConverterValue()));
}

engine::Quaternion WeaponTransformRotationClamper::Rotation() const {
    return GetTransform().LocalRotation();
}

}  // namespace Game::Weapons::Touch

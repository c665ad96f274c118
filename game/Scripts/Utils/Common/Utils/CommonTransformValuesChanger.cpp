/*
 * Reads the transform's current values, fills in the parts that are not chosen, and writes
 * rotation and position back as whole vectors.
 */
#include "game/Scripts/Utils/Common/Utils/CommonTransformValuesChanger.h"

#include "engine/scene/Transform.h"

namespace Qel::Game::Weapons::Common {

void CommonTransformValuesChanger::OnEnable() {
    if (changeOnEnable) {
        ChangeTransformValues();
    }
}

void CommonTransformValuesChanger::ChangeTransformValues() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    // The position is written whole, so an unchosen axis takes its current coordinate; this
    // replaces the value held in the public field.
    if (!setXPos) {
        XPosition = position.x;
    }
    if (!setYPos) {
        YPosition = position.y;
    }
    if (setZRot) {
        const engine::Vector3 angles = transform.EulerAngles();
        transform.SetEulerAngles(engine::Vector3(angles.x, angles.y, ZRotation));
    }
    if (setXPos || setYPos) {
        transform.SetPosition(engine::Vector3(XPosition, YPosition, position.z));
    }
}

}  // namespace Qel::Game::Weapons::Common

/*
 * Slides the object along a straight local line as the converter's value changes with the touch.
 */
#include "game/Scripts/Game/Weapons/Touch/WeaponTransformLocalPositionClamper.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace Game::Weapons::Touch {

void WeaponTransformLocalPositionClamper::StartTouch() {
    Position(engine::Vector2(startPosition.x, startPosition.y));
}

void WeaponTransformLocalPositionClamper::UpdateTouch() {
    if (!touchLengthConverter) {
        return;
    }
    // A curve can leave the range 0 to 1; the clamp keeps the object between the ends. For x from
    // 2 to 6, 0.25 gives 3 and 1.5 gives 6.
    const float t = std::clamp(touchLengthConverter->ConverterValue(), 0.0f, 1.0f);
    Position(engine::Vector2(startPosition.x + t * (endPosition.x - startPosition.x),
                             startPosition.y + t * (endPosition.y - startPosition.y)));
}

engine::Vector2 WeaponTransformLocalPositionClamper::Position() const {
    const engine::Vector3& local = GetTransform().LocalPosition();
    return engine::Vector2(local.x, local.y);
}

void WeaponTransformLocalPositionClamper::Position(const engine::Vector2& value) {
    // Local z becomes 0, whatever z the two end points hold.
    GetTransform().SetLocalPosition(engine::Vector3(value.x, value.y, 0.0f));
}

}  // namespace Game::Weapons::Touch

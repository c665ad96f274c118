/*
 * Moves a transform directly to the finger's world position, with no physics involved. Start picks
 * the transform, StartTouch decides whether the finger takes hold, and UpdateTouch moves it until
 * EndTouch clears isTouched.
 */
#include "game/Scripts/Game/GameInput/NonPhysicsDraggableItem.h"

#include <cmath>

namespace Game::GameInput {

engine::Vector2 NonPhysicsDraggableItem::Position() const {
    const engine::Vector3 at = GetTransform().Position();
    return {at.x, at.y};
}

// Moves the item's own transform, even when a touch collider's transform is the one dragged, and
// sets z to 0.
void NonPhysicsDraggableItem::SetPosition(const engine::Vector2& position) {
    GetTransform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
}

void NonPhysicsDraggableItem::Start() {
    if (touchCollider) {
        draggableTransform = &touchCollider->GetTransform();
    } else {
        draggableTransform = &GetTransform();
    }
}

// Falls back to the item's own transform, so a touch before Start still has something to move.
engine::Transform& NonPhysicsDraggableItem::Moved() {
    return draggableTransform ? *draggableTransform : GetTransform();
}

Common::Touch::ITouchHandler* NonPhysicsDraggableItem::StartTouch(int fingerId,
                                                                  const engine::Vector2& position) {
    TouchHandler::StartTouch(fingerId, position);
    const engine::Vector3 world = GetTouchWorldPos(position);
    // With dragOnObject set and no touchCollider, every touch is refused.
    if (dragOnObject && !(touchCollider && touchCollider->OverlapPoint(engine::Vector2(world.x, world.y)))) {
        return nullptr;
    }
    isTouched = true;
    Moved().SetPosition(engine::Vector3(world.x, world.y, 0.0f));
    return this;
}

void NonPhysicsDraggableItem::UpdateTouch(int, const engine::Vector2& position) {
    if (!isTouched) {
        return;
    }
    const engine::Vector3 world = GetTouchWorldPos(position);
    engine::Transform& moved = Moved();
    if (!(aimAreaRadius > 0.0f)) {
        moved.SetPosition(world);
        return;
    }
    const engine::Vector3 at = moved.Position();
    const engine::Vector3 delta(world.x - at.x, world.y - at.y, world.z - at.z);
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    if (distance <= aimAreaRadius || distance <= 1e-5f) {
        return;
    }
    // Goes only far enough to leave the finger aimAreaRadius away: at distance 5 with radius 2,
    // step is 0.6, so the object moves 3 and stays 2 behind.
    const float step = (distance - aimAreaRadius) / distance;
    moved.SetPosition(engine::Vector3(at.x + delta.x * step, at.y + delta.y * step, at.z + delta.z * step));
}

void NonPhysicsDraggableItem::EndTouch(int fingerId, const engine::Vector2& position) {
    TouchHandler::EndTouch(fingerId, position);
    isTouched = false;
}

}  // namespace Game::GameInput

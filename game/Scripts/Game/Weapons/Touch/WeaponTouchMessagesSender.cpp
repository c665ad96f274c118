/*
 * Forwards one finger's touch to bound events, dropping z after the conversion to world space. A
 * taken touch sets a flag that refuses further fingers until the end clears it.
 */
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchMessagesSender.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace Game::Weapons::Touch {

namespace {
engine::Vector2 WorldPosition(const engine::Vector2& screenPosition) {
    const engine::Vector3 world = Common::Touch::TouchHandler::GetTouchWorldPos(screenPosition);
    return engine::Vector2(world.x, world.y);
}
}  // namespace

void WeaponTouchMessagesSender::OnEnable() {
    TouchHandler::OnEnable();
    // A flag left set by a touch that never ended would refuse every later one.
    touched = false;
}

Common::Touch::ITouchHandler* WeaponTouchMessagesSender::StartTouch(int, const engine::Vector2& position) {
    if (touched || !Enabled() || !GetGameObject().ActiveInHierarchy()) {
        return nullptr;
    }
    touched = true;
    TouchStartedEvent.Invoke(WorldPosition(position));
    return this;
}

void WeaponTouchMessagesSender::UpdateTouch(int, const engine::Vector2& position) {
    TouchUpdatedEvent.Invoke(WorldPosition(position));
}

void WeaponTouchMessagesSender::EndTouch(int, const engine::Vector2& position) {
    // Cleared before the event, so its listeners already read Touched() as false.
    touched = false;
    TouchEndedEvent.Invoke(WorldPosition(position));
}

}  // namespace Game::Weapons::Touch

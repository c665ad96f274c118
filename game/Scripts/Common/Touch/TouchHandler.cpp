/*
 * Ties a component's enabled span to its place in the multitouch service and raises an event when
 * a touch starts or ends. OnEnable registers, and both OnDisable and OnDestroy unregister, so
 * disabling and then destroying a component asks for removal twice. The world conversion stands
 * apart and keeps no state.
 */
#include "game/Scripts/Common/Touch/TouchHandler.h"

#include "engine/render/Camera.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Common::Touch {

void TouchHandler::Register() {
    // Without a service the call does nothing, and this class tries again only at the next
    // OnEnable.
    if (auto service = Game::GameServices::GameServicesHub::MultitouchInputService()) {
        service->RegisterHandler(this);
    }
}

void TouchHandler::UnRegister() {
    if (auto service = Game::GameServices::GameServicesHub::MultitouchInputService()) {
        service->UnRegisterHandler(this);
    }
}

void TouchHandler::OnEnable() {
    Register();
}
void TouchHandler::OnDisable() {
    UnRegister();
}
void TouchHandler::OnDestroy() {
    UnRegister();
}

ITouchHandler* TouchHandler::StartTouch(int, const engine::Vector2&) {
    // Fires although null is returned, so listeners also hear of touches this handler does not
    // take.
    OnTouchStarted.Invoke();
    return nullptr;
}

void TouchHandler::UpdateTouch(int, const engine::Vector2&) {}

void TouchHandler::EndTouch(int, const engine::Vector2&) {
    OnTouchEnded.Invoke();
}

bool TouchHandler::IsTouched() const {
    // The service's own static state, not tied to this handler.
    return MultitouchInputService::IsTouched();
}

engine::Vector3 TouchHandler::GetTouchWorldPos(const engine::Vector2& screenPosition) {
    engine::Camera* camera = Game::Environment::EnvironmentBoundsBase::GameCamera();
    if (camera == nullptr) {
        return {screenPosition.x, screenPosition.y, 0.0f};
    }
    engine::Vector3 world =
        camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    world.z = 0.0f;
    return world;
}

}  // namespace Common::Touch

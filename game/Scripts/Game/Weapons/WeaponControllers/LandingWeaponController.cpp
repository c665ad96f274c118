/*
 * Answers a touch by spawning the landing item's object, then decides who keeps the finger:
 * nobody, this controller or a handler found on the object.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/LandingWeaponController.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Game::Weapons::WeaponControllers {

LandingWeaponController::LandingWeaponController()
    : WeaponTouchController("LandingWeaponItem", "LandingWeaponControllerSettings") {}

Common::Touch::ITouchHandler* LandingWeaponController::StartTouch(int, const engine::Vector2& position) {
    Typical::LandingWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return nullptr;
    }
    engine::GameObject* spawned = SpawnAtFirstTransform(*item, position, touchTransform);
    if (spawned == nullptr) {
        return this;
    }
    auto* handler = spawned->GetComponentInChildren<Common::Touch::ITouchHandler>();
    if (handler == nullptr) {
        return nullptr;
    }
    // The cast gives null for a handler that is not a Behaviour; such a handler has no enabled
    // state to ask about and gets the finger directly.
    if (const auto* component = dynamic_cast<const engine::Behaviour*>(handler);
        component != nullptr && !component->Enabled()) {
        return this;
    }
    return handler;
}

}  // namespace Game::Weapons::WeaponControllers

/*
 * Answers a touch by spawning the melee object and returning that object's own handler in place of
 * this controller.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponController.h"

#include "engine/scene/GameObject.h"

namespace Game::Weapons::WeaponControllers {

MeleeWeaponController::MeleeWeaponController()
    : WeaponTouchController("MeleeWeaponItem", "MeleeWeaponControllerSettings") {}

Common::Touch::ITouchHandler* MeleeWeaponController::StartTouch(int, const engine::Vector2& position) {
    Typical::MeleeWeaponItem* item = WeaponItem();
    if (item == nullptr) {
        return nullptr;
    }
    engine::GameObject* spawned = SpawnAtFirstTransform(*item, position, touchTransform);
    if (spawned == nullptr) {
        return this;
    }
    // The handler is looked for on the top of the hierarchy, which is the spawned object itself
    // only if it has no parent. A null result declines the finger.
    engine::GameObject& root = spawned->GetTransform().Root().GetGameObject();
    return root.GetComponent<Common::Touch::ITouchHandler>();
}

}  // namespace Game::Weapons::WeaponControllers

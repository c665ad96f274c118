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
    engine::GameObject* spawned = nullptr;
    for (const auto& at : item->SpawnTransforms()) {
        if (settings->UseTouchPosition()) {
            touchTransform = GetTouchWorldPos(position);
        }
        engine::Transform* spawnTransform = at.Get();
        if (spawnTransform == nullptr) {
            continue;
        }
        spawned = item->Spawn(spawnTransform, touchTransform);
        break;
    }
    if (spawned == nullptr) {
        return this;
    }
    engine::GameObject& root = spawned->GetTransform().Root().GetGameObject();
    return root.GetComponent<Common::Touch::ITouchHandler>();
}

}  // namespace Game::Weapons::WeaponControllers

/*
 * Forwards touches to a weapon item, turning each touch position into a world point first, and
 * adds no state to the base class.
 */
#pragma once

#include "game/Scripts/Game/Weapons/WeaponControllers/SimpleWeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::WeaponControllers {

// Passes every touch to the weapon item at its world point; the controller keeps the finger
// whatever the item answers.
class SimpleWeaponController
    : public WeaponTouchController<Game::Weapons::WeaponItem, SimpleWeaponControllerSettings> {
public:
    SimpleWeaponController() : WeaponTouchController("WeaponItem", "SimpleWeaponControllerSettings") {}

    // The finger is taken even without an item; its later events then do nothing for as long as
    // the item is null.
    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override {
        if (auto* item = WeaponItem()) {
            item->StartTouch(fingerId, GetTouchWorldPos2(position));
        }
        return this;
    }
    void UpdateTouch(int fingerId, const engine::Vector2& position) override {
        // The item is fetched anew for each event instead of being kept from StartTouch, so a null
        // one is skipped at any stage of the touch.
        if (auto* item = WeaponItem()) {
            item->UpdateTouch(fingerId, GetTouchWorldPos2(position));
        }
    }
    void EndTouch(int fingerId, const engine::Vector2& position) override {
        if (auto* item = WeaponItem()) {
            item->EndTouch(fingerId, GetTouchWorldPos2(position));
        }
    }
};

}  // namespace Game::Weapons::WeaponControllers

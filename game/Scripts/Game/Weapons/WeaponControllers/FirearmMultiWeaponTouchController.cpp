/*
 * Splits the touches on one gun among several single-barrel controllers that it owns. Initialize
 * builds them from the gun's item list with the shared settings. Touch events then go both to the
 * gun and to the barrel chosen by finger id, except updates, which go to the barrel alone.
 */
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmMultiWeaponTouchController.h"

#include <algorithm>

namespace Game::Weapons::WeaponControllers {

FirearmMultiWeaponTouchController::FirearmMultiWeaponTouchController()
    : WeaponTouchController("FirearmMultiWeaponItemBase", "FirearmWeaponControllerSettings") {}

void FirearmMultiWeaponTouchController::Initialize(Weapons::WeaponItem* item,
                                                   const std::shared_ptr<WeaponControllerSettings>& value) {
    // An item of another type gives null here: the priority becomes 0, no barrels are built, and
    // the base class is still initialized.
    auto* gun = dynamic_cast<Typical::FirearmMultiWeaponItemBase*>(item);
    SetPriority(gun != nullptr ? gun->Priority() : 0);
    WeaponTouchController::Initialize(item, value);
    if (gun == nullptr) {
        return;
    }
    for (const auto& kept : gun->WeaponItems) {
        auto barrel = std::make_unique<FirearmWeaponTouchController>();
        // Set before Initialize so that the barrel is already marked as not registering itself
        // when it is set up.
        barrel->SetRegistersItself(false);
        barrel->Initialize(kept.Get(), value);
        singleControllers.push_back(std::move(barrel));
    }
}

void FirearmMultiWeaponTouchController::Deinitialize() {
    for (const auto& barrel : singleControllers) {
        barrel->Deinitialize();
    }
    WeaponTouchController::Deinitialize();
}

FirearmWeaponTouchController* FirearmMultiWeaponTouchController::ControllerOf(int fingerId) const {
    if (singleControllers.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(singleControllers.size()) - 1;
    // With three barrels, finger 1 gets barrel 1, finger 5 gets barrel 2 and finger -1 gets barrel
    // 0, so fingers past the end share the last barrel.
    return singleControllers[static_cast<std::size_t>(std::clamp(fingerId, 0, last))].get();
}

Common::Touch::ITouchHandler* FirearmMultiWeaponTouchController::StartTouch(int fingerId,
                                                                            const engine::Vector2& position) {
    Typical::FirearmMultiWeaponItemBase* gun = WeaponItem();
    if (gun == nullptr) {
        return nullptr;
    }
    gun->StartTouch(fingerId, position);
    if (FirearmWeaponTouchController* barrel = ControllerOf(fingerId)) {
        barrel->StartTouch(fingerId, position);
    }
    // Returning this controller rather than the barrel makes it the handler of the touch.
    return this;
}

void FirearmMultiWeaponTouchController::UpdateTouch(int fingerId, const engine::Vector2& position) {
    if (FirearmWeaponTouchController* barrel = ControllerOf(fingerId)) {
        barrel->UpdateTouch(fingerId, position);
    }
}

// Mirrors StartTouch: there the gun hears of the touch before its barrel, here after it.
void FirearmMultiWeaponTouchController::EndTouch(int fingerId, const engine::Vector2& position) {
    if (FirearmWeaponTouchController* barrel = ControllerOf(fingerId)) {
        barrel->EndTouch(fingerId, position);
    }
    if (Typical::FirearmMultiWeaponItemBase* gun = WeaponItem()) {
        gun->EndTouch(fingerId, position);
    }
}

}  // namespace Game::Weapons::WeaponControllers

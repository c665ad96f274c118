/*
 * Enters its object in the limiter's list and takes it out again; both calls throw without a model
 * for the id, so the weapon's limiter must start first.
 */
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponLimitedItem.h"

#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"

namespace Game::Weapons::ElementsLimit {

void WeaponLimitedItem::Start() {
    WeaponItemsLimiter::Register(GetGameObject());
}

void WeaponLimitedItem::OnDisable() {
    WeaponItemsLimiter::Unregister(GetGameObject());
}

}  // namespace Game::Weapons::ElementsLimit

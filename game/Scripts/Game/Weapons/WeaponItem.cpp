/*
 * Ties a weapon object to its gameplay elements and to two object pools. Fill records the elements
 * when a template is built, Initialize later hands each one the item and the config, and
 * Deinitialize undoes the subscriptions and clears the pools. The three touch operations only
 * throw here, and the item's own interaction and damage hooks do nothing.
 */
#include "game/Scripts/Game/Weapons/WeaponItem.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/Scripts/Game/Weapons/IWeaponGameplayElement.h"

namespace Game::Weapons {

namespace {
constexpr const char* EffectsPoolName = "EffectsPool";
constexpr const char* ItemsPoolName = "Items";
}  // namespace

WeaponItem::WeaponItem() = default;

// A copy is a new weapon object: it keeps the template's settings and element list, not the
// run-time listeners, record or pools of the original.
WeaponItem::WeaponItem(const WeaponItem& other)
    : engine::ComponentT<WeaponItem>(other),
      IsReverted(other.IsReverted),
      gameplayElements(other.gameplayElements),
      priority(other.priority),
      id(other.id),
      index(other.index) {}

WeaponItem::~WeaponItem() = default;

void WeaponItem::Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) {
    id = weaponId;
    weaponConfig = config;
    auto& pools = Modules::General::HelperClasses::PoolManager::Instance();
    effectsPool = pools.MakePool(EffectsPoolName);
    itemsPool = pools.MakePool(ItemsPoolName);
    for (const auto& element : gameplayElements) {
        // An element destroyed since Fill reads as null and is skipped. The listener is added
        // before the element's Initialize, so an interaction raised from there already reaches the
        // item.
        if (IWeaponGameplayElement* bound = element.Get()) {
            bound->OnInteract().Add(this, &WeaponItem::OnInteract);
            bound->Initialize(this, config);
        }
    }
}

void WeaponItem::Deinitialize() {
    // The pools are null until Initialize has run, so an item that never got that far can still be
    // deinitialized.
    if (effectsPool) {
        effectsPool->Clear(true);
    }
    if (itemsPool) {
        itemsPool->Clear(false);
    }
    for (const auto& element : gameplayElements) {
        if (IWeaponGameplayElement* bound = element.Get()) {
            bound->OnInteract().Remove(this, &WeaponItem::OnInteract);
        }
    }
}

void WeaponItem::Fill() {
    // Clearing first lets a template be filled again without listing an element twice.
    gameplayElements.clear();
    for (IWeaponGameplayElement* element :
         GetGameObject().GetComponentsInChildren<IWeaponGameplayElement>()) {
        gameplayElements.emplace_back(element);
    }
}

Common::Touch::ITouchHandler* WeaponItem::StartTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void WeaponItem::UpdateTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void WeaponItem::EndTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void WeaponItem::ManipulationStarted(bool isStarted, bool hold) {
    if (OnWeaponManipulationStarted) {
        OnWeaponManipulationStarted.Invoke(isStarted, hold);
    }
}

void WeaponItem::DamageApplied(IWeaponGameplayElement*) {}

void WeaponItem::OnInteract(IWeaponGameplayElement*) {}

void WeaponItem::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(gameplayElements);
}

}  // namespace Game::Weapons

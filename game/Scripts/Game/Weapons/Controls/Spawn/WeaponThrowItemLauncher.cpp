/*
 * Turns a pose given by the caller into an item of the throwing weapon: PickIndex chooses the
 * template, then Spawn makes the object, binds and tags it and tells the subscribers. No force is
 * applied here, and Spawn does not read the launch transform. Before Initialize has run, objects
 * are still made, but their parts receive a null item.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponThrowItemLauncher.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Controls::Spawn {

WeaponThrowItemLauncher::WeaponThrowItemLauncher(const WeaponThrowItemLauncher& other)
    : ComponentT(other),
      itemTemplateVariants(other.itemTemplateVariants),
      itemWeights(other.itemWeights),
      launchTransform(other.launchTransform) {}

// The cast also gives null for a null item, which therefore throws as well. The check comes before
// either field is written, so a failed call leaves the previous binding in place.
void WeaponThrowItemLauncher::Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    auto* thrower = dynamic_cast<Typical::ThrowingWeaponItem*>(item);
    if (thrower == nullptr) {
        throw engine::InvalidCastException("WeaponThrowItemLauncher needs a ThrowingWeaponItem");
    }
    weaponItem = thrower;
    weaponConfig = config;
}

engine::Transform& WeaponThrowItemLauncher::LaunchTransform() {
    engine::Transform* set = launchTransform.Get();
    return set != nullptr ? *set : GetTransform();
}

int WeaponThrowItemLauncher::PickIndex() const {
    const int count = static_cast<int>(itemTemplateVariants.size());
    if (count == 0) {
        return -1;
    }
    if (itemWeights.size() < itemTemplateVariants.size()) {
        return engine::Random::Range(0, count);
    }
    // Each weight is a share of the sum: weights 1 and 3 with a random value of 0.5 give a target
    // of 2, which the running total passes at index 1. If all are 0, the first template is taken;
    // weights beyond the template count are ignored.
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        sum += itemWeights[static_cast<std::size_t>(i)];
    }
    const float target = sum * engine::Random::Value();
    float running = 0.0f;
    for (int i = 0; i < count; ++i) {
        running += itemWeights[static_cast<std::size_t>(i)];
        if (running >= target) {
            return i;
        }
    }
    return count - 1;
}

engine::GameObject* WeaponThrowItemLauncher::Spawn(const engine::Vector3& position,
                                                   const engine::Quaternion& rotation) {
    const int index = PickIndex();
    if (index < 0) {
        return nullptr;
    }
    const std::shared_ptr<engine::GameObject> original =
        itemTemplateVariants[static_cast<std::size_t>(index)].Get();
    if (!original) {
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(original.get(), position, rotation);
    if (made == nullptr) {
        return nullptr;
    }
    for (auto* part : made->GetComponentsInChildren<IWeaponItemInitializable>(true)) {
        part->Initialize(weaponItem, weaponConfig);
    }
    // Weapon items inside the made object get the thrower's id and config. The check is needed
    // because the id is read through the pointer.
    if (weaponItem != nullptr) {
        for (auto* item : made->GetComponentsInChildren<WeaponItem>(true)) {
            item->Initialize(weaponItem->Id(), weaponConfig);
        }
    }
    Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, GetTransform());
    spawnObject.Invoke(made);
    return made;
}

void WeaponThrowItemLauncher::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(launchTransform);
}

}  // namespace Game::Weapons::Controls::Spawn

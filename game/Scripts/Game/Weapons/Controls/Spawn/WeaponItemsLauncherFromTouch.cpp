/*
 * Makes an object from a randomly picked template and pushes it with one impulse. Both supported
 * forms of Spawn go through Create, which instantiates, binds and announces the object, and then
 * through Throw, which pushes it. Initialize has to run before the first spawn, since Create
 * passes the stored item and config on to the parts it binds. The pose and touch forms are not
 * supported and throw.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsLauncherFromTouch.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Controls::Spawn {

// The weapon binding and the subscribers of both events are left out, so a copy is unbound until
// Initialize is called on it.
WeaponItemsLauncherFromTouch::WeaponItemsLauncherFromTouch(const WeaponItemsLauncherFromTouch& other)
    : ComponentT(other),
      launchTransform(other.launchTransform),
      itemTemplateVariants(other.itemTemplateVariants),
      touchLengthConverter(other.touchLengthConverter),
      minConverterValueToSpawn(other.minConverterValueToSpawn),
      maxSpeed(other.maxSpeed),
      useLimiter(other.useLimiter),
      limiter(other.limiter) {}

void WeaponItemsLauncherFromTouch::Awake() {
    if (!touchLengthConverter) {
        touchLengthConverter = GetComponent<Touch::WeaponTouchLengthConverter>();
    }
}

void WeaponItemsLauncherFromTouch::Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
}

engine::Transform& WeaponItemsLauncherFromTouch::LaunchFrom() {
    engine::Transform* set = launchTransform.Get();
    return set != nullptr ? *set : GetTransform();
}

// The argument is ignored. With a minimum of 1, a converter value of 0.4 gives nullptr and exactly
// 1 passes; without a converter this check is skipped. The limiter is asked before Create, so a
// refused launch makes nothing and raises no event.
engine::GameObject* WeaponItemsLauncherFromTouch::Spawn(bool) {
    const Touch::WeaponTouchLengthConverter* converter = touchLengthConverter.Get();
    if (converter != nullptr && converter->ConverterValue() < minConverterValueToSpawn) {
        return nullptr;
    }
    if (itemTemplateVariants.empty()) {
        return nullptr;
    }
    if (useLimiter) {
        const ElementsLimit::WeaponItemsLimiter* own = limiter.Get();
        if (own == nullptr || own->IsLimitPassed()) {
            return nullptr;
        }
    }
    engine::Transform& from = LaunchFrom();
    engine::GameObject* made = Create(from);
    if (made != nullptr) {
        Throw(*made, from);
    }
    return made;
}

engine::GameObject* WeaponItemsLauncherFromTouch::Spawn(engine::Transform* from) {
    if (from == nullptr) {
        return nullptr;
    }
    // The object is made at the launch transform and moved afterwards, so the event subscribers
    // called in Create see it at the launch pose, before the move and the push.
    engine::GameObject* made = Create(LaunchFrom());
    if (made == nullptr) {
        return nullptr;
    }
    made->GetTransform().SetPositionAndRotation(from->Position(), from->Rotation());
    Throw(*made, *from);
    return made;
}

engine::GameObject* WeaponItemsLauncherFromTouch::Create(engine::Transform& from) {
    if (itemTemplateVariants.empty()) {
        return nullptr;
    }
    const auto index =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(itemTemplateVariants.size())));
    const std::shared_ptr<engine::GameObject> original = itemTemplateVariants[index].Get();
    if (!original) {
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(original.get(), from.Position(), from.Rotation());
    if (made == nullptr) {
        return nullptr;
    }
    const auto parts = made->GetComponentsInChildren<IWeaponItemInitializable>(true);
    if (parts.empty()) {
        // The name is copied before Destroy because the message still needs it.
        const std::string name = made->Name();
        engine::Object::Destroy(made);
        throw engine::InvalidOperationException(engine::Format(NoInitializableError, name));
    }
    for (auto* part : parts) {
        part->Initialize(weaponItem.Get(), weaponConfig);
    }
    Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, GetTransform());
    // Both events come after binding and tagging but before Throw, so subscribers get an object
    // that has not been pushed yet.
    onItemSpawn.Invoke(made);
    onSpawn.Invoke();
    return made;
}

void WeaponItemsLauncherFromTouch::Throw(engine::GameObject& made, engine::Transform& along) {
    auto* body = made.GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) {
        return;
    }
    const engine::Vector3 right = along.Right();
    // Scaling by mass makes the launch speed independent of it: maxSpeed 10, mass 2 and a
    // converter value of 0.5 give an impulse of 10, which changes the velocity by 10 / 2 = 5.
    float speed = maxSpeed * body->Mass();
    if (const Touch::WeaponTouchLengthConverter* converter = touchLengthConverter.Get()) {
        speed *= converter->ConverterValue();
    }
    body->AddForce(engine::Vector2(right.x, right.y) * speed, engine::ForceMode2D::Impulse);
}

engine::GameObject* WeaponItemsLauncherFromTouch::Spawn(const engine::Vector3&, const engine::Quaternion&) {
    throw engine::NotImplementedException();
}

engine::GameObject* WeaponItemsLauncherFromTouch::SpawnObject(engine::Transform*, const engine::Vector3&) {
    throw engine::NotImplementedException();
}

void WeaponItemsLauncherFromTouch::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(launchTransform);
    refs(touchLengthConverter);
    refs(limiter);
}

}  // namespace Game::Weapons::Controls::Spawn

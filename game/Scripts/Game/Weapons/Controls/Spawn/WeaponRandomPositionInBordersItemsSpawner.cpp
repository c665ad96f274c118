/*
 * Counts time and spawns on the Updater's calls. OnEnable and OnDisable register and unregister
 * the component, with `registered` keeping the two in balance, while CustomUpdate decides whether
 * a spawn is due and SpawnOne picks template and position, makes the object and pushes it. Count
 * and elapsed delay outlive a disable, so enabling again resumes the run instead of restarting it.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponRandomPositionInBordersItemsSpawner.h"

#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Controls::Spawn {

using Common::UpdaterSystem::Updater;

// Count, elapsed delay, registration and subscribers are not copied, so the copy begins its own
// run at 0. A copied `registered` of true would keep it from registering itself in OnEnable.
WeaponRandomPositionInBordersItemsSpawner::WeaponRandomPositionInBordersItemsSpawner(
    const WeaponRandomPositionInBordersItemsSpawner& other)
    : ComponentT(other),
      IUpdatable(other),
      objectsToSpawn(other.objectsToSpawn),
      UseSceneBounds(other.UseSceneBounds),
      leftBorder(other.leftBorder),
      rightBorder(other.rightBorder),
      numberOfSpawns(other.numberOfSpawns),
      delayBetweenSpawns(other.delayBetweenSpawns),
      impulseSpeed(other.impulseSpeed),
      direction(other.direction),
      UseItemsLimiter(other.UseItemsLimiter),
      SetTemplateRotationZero(other.SetTemplateRotationZero) {}

void WeaponRandomPositionInBordersItemsSpawner::OnEnable() {
    if (!registered) {
        Updater::Instance().Register(this);
        registered = true;
    }
}

void WeaponRandomPositionInBordersItemsSpawner::OnDisable() {
    if (registered) {
        Updater::Instance().Unregister(this);
        registered = false;
    }
}

// Drops a registration that is still open, so that the Updater is not left with a pointer to a
// destroyed component; after a normal disable this does nothing.
void WeaponRandomPositionInBordersItemsSpawner::OnDestroy() {
    OnDisable();
}

void WeaponRandomPositionInBordersItemsSpawner::CustomUpdate(float deltaTime) {
    if (numberOfSpawns != -1 && currentSpawns >= numberOfSpawns) {
        return;
    }
    // The call that fills the delay does not spawn, the next one does: with a delay of 1 and steps
    // of 0.5, the third call spawns. Time beyond the delay is dropped.
    if (currentdelay < delayBetweenSpawns) {
        currentdelay += deltaTime;
        return;
    }
    currentdelay = 0.0f;
    if (UseItemsLimiter) {
        const ElementsLimit::WeaponItemsLimiter* limiter = ElementsLimit::WeaponItemsLimiter::Active();
        if (limiter == nullptr || limiter->IsLimitPassed()) {
            return;
        }
    }
    // Counted before SpawnOne, so an attempt that makes nothing, for instance without templates,
    // uses up one spawn too.
    ++currentSpawns;
    SpawnOne();
    if (currentSpawns == numberOfSpawns) {
        OnAllSpawned.Invoke();
    }
}

void WeaponRandomPositionInBordersItemsSpawner::SpawnOne() {
    if (objectsToSpawn.empty()) {
        return;
    }
    const auto index =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(objectsToSpawn.size())));
    engine::Vector3 position;
    if (UseSceneBounds) {
        position = {
            engine::Random::Range(Environment::SceneBounds::LeftX(), Environment::SceneBounds::RightX()),
            engine::Random::Range(Environment::SceneBounds::RoofY(), Environment::SceneBounds::FloorY()),
            0.0f};
    } else {
        position = {engine::Random::Range(leftBorder.x, rightBorder.x),
                    engine::Random::Range(leftBorder.y, rightBorder.y),
                    engine::Random::Range(leftBorder.z, rightBorder.z)};
    }
    const std::shared_ptr<engine::GameObject> original = objectsToSpawn[index].Get();
    if (!original) {
        return;
    }
    const engine::Quaternion rotation =
        SetTemplateRotationZero ? engine::Quaternion::Identity() : original->GetTransform().Rotation();
    engine::GameObject* made = engine::Object::Instantiate(original.get(), position, rotation);
    if (made == nullptr) {
        return;
    }
    Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, GetTransform());
    if (auto* body = made->GetComponent<engine::Rigidbody2D>()) {
        // With direction (1, 2), an object at x 3 is pushed along (-1, 2), and one at x -3 or 0
        // along (1, 2).
        const engine::Vector2 push(position.x > 0.0f ? -direction.x : direction.x, direction.y);
        body->AddForce(push * (impulseSpeed * body->Mass()), engine::ForceMode2D::Impulse);
    }
}

}  // namespace Game::Weapons::Controls::Spawn

/*
 * Launches one body per throw spawner and wires up the parts that aim and limit the throw. Fill
 * finds those parts in the weapon's hierarchy, Initialize hands the weapon and its config to the
 * spawners and hides the preview, and Launch then works through the same spawner list. Initialize,
 * Launch and LaunchTransform skip dead spawner references, so a weapon without live ones throws
 * nothing and has no launch transform.
 */
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical {

// onItemSpawned is left out, so a copy starts without the source's subscribers.
ThrowingWeaponItem::ThrowingWeaponItem(const ThrowingWeaponItem& other)
    : ComponentT(other),
      weaponTouchTurretTrajectoryPredictor(other.weaponTouchTurretTrajectoryPredictor),
      weaponTransformRotationByThrowingToWalls(other.weaponTransformRotationByThrowingToWalls),
      itemsSpawners(other.itemsSpawners),
      limiter(other.limiter) {}

void ThrowingWeaponItem::Initialize(const std::string& weaponId,
                                    const std::shared_ptr<WeaponConfig>& config) {
    WeaponItem::Initialize(weaponId, config);
    for (const auto& spawner : itemsSpawners) {
        if (auto* live = spawner.Get()) {
            live->Initialize(this, config);
        }
    }
    if (Predictor* preview = weaponTouchTurretTrajectoryPredictor.Get()) {
        preview->GetGameObject().SetActive(false);
    }
}

void ThrowingWeaponItem::Fill() {
    WeaponItem::Fill();
    limiter = GetGameObject().GetComponentInChildren<ElementsLimit::WeaponItemsLimiter>(true);
    if (!limiter) {
        auto* added = GetGameObject().AddComponent<ElementsLimit::WeaponItemsLimiter>();
        added->limit = 10;
        added->destroyItemsWithMe = false;
        limiter = added;
    }
    weaponTouchTurretTrajectoryPredictor = GetGameObject().GetComponentInChildren<Predictor>(true);
    if (!weaponTransformRotationByThrowingToWalls) {
        weaponTransformRotationByThrowingToWalls = GetGameObject().GetComponentInChildren<WallRotation>(true);
    }
    // The preview has to be looked up before this point, because the wall rotation borrows that
    // reference; a predictor it already has is kept.
    if (WallRotation* walls = weaponTransformRotationByThrowingToWalls.Get();
        walls != nullptr && !walls->trajectoryPredictor) {
        walls->trajectoryPredictor = weaponTouchTurretTrajectoryPredictor;
    }
    // Emptying the list first keeps a second Fill from listing a spawner twice, which would throw
    // two objects from it.
    itemsSpawners.clear();
    for (auto* spawner :
         GetGameObject().GetComponentsInChildren<Controls::Spawn::WeaponThrowItemLauncher>(true)) {
        itemsSpawners.emplace_back(spawner);
    }
}

engine::Transform* ThrowingWeaponItem::LaunchTransform() {
    for (const auto& spawner : itemsSpawners) {
        if (auto* live = spawner.Get()) {
            return &live->LaunchTransform();
        }
    }
    return nullptr;
}

void ThrowingWeaponItem::Launch(const engine::Vector3& impulse, const engine::Vector3& position,
                                const engine::Quaternion& rotation) {
    // The limit is asked once per throw, not per spawner, so it cannot stop a throw halfway.
    if (const auto* limit = limiter.Get(); limit != nullptr && limit->IsLimitPassed()) {
        return;
    }
    OnWeaponManipulationStarted.Invoke(true, false);
    for (const auto& spawner : itemsSpawners) {
        auto* live = spawner.Get();
        engine::GameObject* thrown = live != nullptr ? live->Spawn(position, rotation) : nullptr;
        if (thrown == nullptr) {
            continue;
        }
        auto* body = thrown->GetComponent<engine::Rigidbody2D>();
        if (body == nullptr) {
            // The name is copied while the object is still there, for the message. Objects made by
            // earlier spawners in this throw stay in the arena, already pushed and announced.
            const std::string name = thrown->Name();
            engine::Object::Destroy(thrown);
            throw engine::InvalidOperationException(
                engine::Format("Not available Rigidbody2D component on item:{0}", name));
        }
        // Multiplying by the mass makes heavy and light objects leave equally fast: impulse (3, 4)
        // on mass 2 is applied as (6, 8), a velocity change of (3, 4). The z part is dropped.
        body->AddForce(engine::Vector2(impulse.x, impulse.y) * body->Mass(), engine::ForceMode2D::Impulse);
        onItemSpawned.Invoke(thrown);
    }
}

Common::Touch::ITouchHandler* ThrowingWeaponItem::StartTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void ThrowingWeaponItem::UpdateTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void ThrowingWeaponItem::EndTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void ThrowingWeaponItem::ListRefs(engine::RefVisitor& refs) {
    WeaponItem::ListRefs(refs);
    refs(weaponTouchTurretTrajectoryPredictor);
    refs(weaponTransformRotationByThrowingToWalls);
    for (auto& spawner : itemsSpawners) {
        refs(spawner);
    }
    refs(limiter);
}

}  // namespace Game::Weapons::Typical

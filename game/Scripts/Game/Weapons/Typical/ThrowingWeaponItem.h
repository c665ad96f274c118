#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponThrowItemLauncher.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTransformRotationByThrowingToWalls.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// A weapon aimed by dragging and thrown on release: each throw spawner makes one object at the
// touch start, pushed by impulse x its mass. The limiter refuses throws silently. A thrown object
// without a 2D rigid body is a template fault: it is destroyed and the throw fails with "Not
// available Rigidbody2D component on item:{0}" (later spawners do not run). Its touch operations
// raise NotImplementedException: the throwing controller drives it.
class ThrowingWeaponItem final : public engine::ComponentT<ThrowingWeaponItem, WeaponItem> {
public:
    using Predictor = Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor;
    using WallRotation = Touch::TouchTurret::WeaponTransformRotationByThrowingToWalls;

    engine::Ref<Predictor> weaponTouchTurretTrajectoryPredictor;
    engine::Ref<WallRotation> weaponTransformRotationByThrowingToWalls;
    std::vector<engine::Ref<Controls::Spawn::WeaponThrowItemLauncher>> itemsSpawners;
    engine::Ref<ElementsLimit::WeaponItemsLimiter> limiter;
    engine::Event<engine::GameObject*> onItemSpawned;

    ThrowingWeaponItem() = default;
    ThrowingWeaponItem(const ThrowingWeaponItem& other);

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    // Also takes the first limiter under the weapon (adding one of 10 that destroys nothing with the
    // weapon when there is none), the first preview, the first wall rotation when none is set
    // (bound to the preview when it has no row) and every throw spawner.
    void Fill() override;
    void SetRevert(bool value) { IsReverted = value; }
    void Launch(const engine::Vector3& impulse, const engine::Vector3& position,
                const engine::Quaternion& rotation);

    Predictor* WeaponTouchTurretTrajectoryPredictor() const {
        return weaponTouchTurretTrajectoryPredictor.Get();
    }
    WallRotation* WeaponTransformRotationByThrowingToWalls() const {
        return weaponTransformRotationByThrowingToWalls.Get();
    }
    engine::Transform* LaunchTransform();

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical

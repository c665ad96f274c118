#pragma once

#include <memory>

#include "engine/async/Routine.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponBoundSource.h"

namespace Game::Weapons::TobbleManipulation {

// Catches the character on a spring as it enters its trigger and flies it from wall to wall for
// `holdTobbleDuration` seconds, hurting it once on every arrival; after a release it catches
// nothing for `catchAttemptInterval` seconds. Its waits end with it, and destroying it lets the
// character go.
class WeaponTobbleDragger : public engine::ComponentT<WeaponTobbleDragger>,
                            public IWeaponItemInitializable,
                            public Common::Physics2D::ITrigger2DEnter {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    WeaponTobbleDragger() = default;
    // Settings are copied; the catch, its waits and the binding are not.
    WeaponTobbleDragger(const WeaponTobbleDragger& other);

    float holdTobbleDuration = 4.0f;
    float catchAttemptInterval = 2.0f;
    float speed = 200.0f;
    float dragDamage = 20.0f;
    float damping = 1.0f;
    float frequency = 0.0f;

    engine::Event<> OnHold;
    engine::Event<> OnReleased;

    engine::Rigidbody2D* Body() const { return body.Get(); }
    void Body(engine::Rigidbody2D* value) { body = value; }
    bool CanCatch() const { return canCatch; }
    engine::SpringJoint2D* CatchJoint() const { return catchJoint.Get(); }
    const engine::Vector3& DragPosition() const { return dragPosition; }

    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& config) override;
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;
    bool TryCatchTobble(engine::Rigidbody2D* entering);
    void ReleaseTobble();
    void MoveTo(float step, const engine::Vector3& target);
    bool CheckDistanceTo(const engine::Vector3& target, float minDistance) const;
    void SelectNewDragPosition();

    void Update() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Routine WaitThenRelease();
    engine::Routine WaitThenAllowCatch();

    engine::Ref<engine::Rigidbody2D> body;
    bool canCatch = true;
    engine::Ref<engine::SpringJoint2D> catchJoint;
    engine::Vector3 dragPosition;
    engine::Ref<TobbleModule::Components::TobbleSkeletonPartDataComponent> tobbleBody;
    Typical::WeaponBoundSource source;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::TobbleManipulation

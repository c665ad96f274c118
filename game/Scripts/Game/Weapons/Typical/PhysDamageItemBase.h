#pragma once

#include <any>

#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/PhysicsDamageData.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponTobblePartDamage.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"

namespace engine {
class Collider2D;
class Collision2D;
}  // namespace engine

namespace Game::Weapons::Typical {

// The contact filter of every object that hurts by touching: for each contact the relays report it
// decides between a damaging hit, a hit on something else and nothing, plays the hit effect above a
// speed, may switch the item off for good, and rests for the configured cooldown after a damaging
// hit. What a damaging hit does is the subclass's ApplyDamage.
//
// An item whose physics data is not known yet (not bound to its weapon) ignores its contacts and says
// so once.
class PhysDamageItemBase : public engine::Behaviour,
                           public Common::Physics2D::ICollision2DEnter,
                           public Common::Physics2D::ITrigger2DEnter {
public:
    using PhysicsDamageDataRecord =
        BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::PhysicsDamageData;
    using HitSetup = BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::HitSetup;

    // The point taken as the position of trigger contacts; triggers are ignored without it.
    engine::Ref<engine::Transform> defaultContactPoint;
    // Handed to the character with physical marks (may be empty).
    engine::Ref<DamageReceiver::IWeaponTobblePartDamage> partDamage;
    // Handed to the character with every hit.
    engine::Ref<Blood::WeaponBloodSettingsHandler> bloodSettingsHandler;
    // Once set, every later contact is ignored.
    bool isDeactivated = false;
    // The item's own body; looked up on the object and its parents at start when not set.
    engine::Ref<engine::Rigidbody2D> rigidbody;
    // While set (the cooldown after a damaging hit), every contact is ignored.
    bool isRepeatedCooldownActive = false;
    // The running cooldown.
    Basement::ZuvekFramework::Futures::IFuturePtr future;

    void Start() override;
    void OnDestroy() override;

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    // The relay's own collider is not used.
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;

    // The contact settings, or nullptr while they are not known.
    virtual const PhysicsDamageDataRecord* PhysicsDamageData() const = 0;

protected:
    PhysDamageItemBase() = default;
    // Settings are copied; the cooldown, its future and the deactivation are not.
    PhysDamageItemBase(const PhysDamageItemBase& other);

    virtual void ApplyDamage(const engine::Collision2D& collision) = 0;
    virtual void ApplyDamage(engine::Collider2D& collider) = 0;

    // The collision form: speed from the contact's relative velocity, point from the contact.
    virtual bool TryHandleContact(int layer, const engine::ContactPoint2D& contact, const HitSetup& hitSetup);
    // The trigger form.
    virtual bool TryHandleContact(int layer, float speed, const engine::Vector2& point,
                                  const HitSetup& hitSetup);
    virtual void OnHandleDamagedLayer(engine::Transform& /*contactTransform*/) {}
    virtual void OnHandleOtherLayer(engine::Transform& /*contactTransform*/) {}
    virtual void PlayFx(int /*layer*/, const engine::Vector2& /*point*/) {}

    void ListRefs(engine::RefVisitor& refs) override;

private:
    // The shared test; deactivationArgument goes with damageItemDeactivated.
    bool TestContact(int layer, float speed, const engine::Vector2& point, const HitSetup& hitSetup,
                     const std::any& deactivationArgument);
    // The physics data, or nullptr after the one warning of an unbound item.
    const PhysicsDamageDataRecord* DataOrWarn();
    void StartCooldown(float seconds);

    bool warnedUnbound = false;
};

}  // namespace Game::Weapons::Typical

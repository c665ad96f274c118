#pragma once

#include <memory>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Typical/IFirearmWeapon.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::WeaponControllers {
class FirearmWeaponTouchController;
}

namespace Game::Weapons::Typical {

// The common part of held guns: the link to the touch controller (exactly one of the touch start
// and touch end handlers listens to it at any time after the first link), the gun following the
// finger, and the recharge and burst-cooldown windows on scaled game time. A window exists only once
// a charge or a burst has ended (before that the gun is ready); it outlives touch ends.
//
// Its touch operations raise NotImplementedException: the controller drives the gun. Shot is the
// subclass's; here it raises NotImplementedException too.
class FirearmSingleWeaponItemBase : public engine::ComponentT<FirearmSingleWeaponItemBase, WeaponItem>,
                                    public IFirearmWeapon {
public:
    using Controller = WeaponControllers::FirearmWeaponTouchController;
    using Predictor = Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor;

    engine::Ref<engine::Transform> revertRoot;
    engine::Ref<Predictor> predictor;

    FirearmSingleWeaponItemBase() = default;
    // The controller link and the windows are run-time state and are not copied.
    FirearmSingleWeaponItemBase(const FirearmSingleWeaponItemBase& other);
    ~FirearmSingleWeaponItemBase() override;

    Predictor* WeaponTouchTurretTrajectoryPredictor() const override { return predictor.Get(); }
    const std::shared_ptr<Pool>& BulletsPool() const override { return bulletsPool; }
    void BulletsPool(std::shared_ptr<Pool> pool) override { bulletsPool = std::move(pool); }
    void Shot(const engine::Vector2& aim, bool isRevert) override;

    virtual engine::Vector2 GrabPoint() const { return engine::Vector2(0.0f, 0.0f); }
    virtual engine::Transform* GrabTransform() const { return nullptr; }
    virtual engine::Rigidbody2D* WeaponItemRigidbody() const { return nullptr; }
    virtual engine::Transform* RevertRoot() const { return revertRoot.Get(); }
    virtual void SetActive(bool active);
    // Unlinks the previous controller (nullptr only unlinks), links this one and listens to its
    // touch start.
    virtual void SetWeaponTouchController(Controller* controller);
    virtual void RefreshWeaponPosition(const engine::Vector2& touchPoint);
    virtual engine::Vector2 GetWeaponStartAimPosition() const;
    virtual void OnTouchStarted();
    virtual void OnTouchEnded();

    Controller* TouchController() const { return touchController; }
    // Game time is before the end of the charge's reload / the burst's cooldown (whole seconds of
    // the record's firearm durability). The burst test raises InvalidCastException for a record
    // without firearm durability.
    bool IsOnRecharge() const;
    bool IsOnBurstCooldown() const;
    float StartDelay = 0.0f;
    void SetStartingDelay(float value) { StartDelay = value; }

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    // Where a newly initialised gun rests from the character's body (world units).
    static constexpr engine::Vector2 RestOffset{0.6f, 0.3f};

protected:
    // Puts the gun beside the character's body (RestOffset, z kept); nothing without a Body part.
    void RestBesideCharacter();
    // Stamps the windows with the current game time.
    void StampRecharge();
    void StampBurstCooldown();

    Controller* touchController = nullptr;
    std::optional<double> lastRechargeTime;
    std::optional<double> lastBurstCooldownStarted;
    bool isOnRecharge = false;
    std::shared_ptr<Pool> bulletsPool;
};

}  // namespace Game::Weapons::Typical

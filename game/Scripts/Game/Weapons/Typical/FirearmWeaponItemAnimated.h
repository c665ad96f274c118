#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponAnimationType.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItemBase.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherList.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponControllerSettings.h"

namespace Game::Weapons::Typical {

// The timeline players of an animated gun are indexed by these values.
using Timelines::WeaponAnimationType;

// A held gun whose firing cycle is authored as timelines: Start, then a looping Shoot whose own signal
// fires the shot launchers, Reload once the charge is spent and Idle after a burst, each returning
// to Shoot; an optional Background plays beside the cycle while the gun is held. It keeps no clock
// of its own: each player's completion picks the next state.
//
// Every Shoot completion counts one shot with the cooldown manager: a charge end plays Reload (when
// the gun has one), a burst end plays Idle (when it has one). Playing a cycle state stops the other
// cycle players first, so a looping Shoot counts nothing while Reload or Idle plays. A missing
// player (a list shorter than the four cycle states) counts as disabled; the record checks refuse
// such a template.
class FirearmWeaponItemAnimated
    : public engine::ComponentT<FirearmWeaponItemAnimated, FirearmSingleWeaponItemBase> {
public:
    using TimelineLauncher = Timelines::WeaponTimelineLauncher;
    using Settings = WeaponControllers::FirearmWeaponControllerSettings;
    static constexpr const char* BulletsPoolName = "Bullets";

    engine::Event<> OnWeaponShot;
    engine::Event<> OnShotFailed;
    // Indexed by WeaponAnimationType: Start, Shoot, Reload, Idle, then an optional Background.
    std::vector<std::unique_ptr<TimelineLauncher>> animationLaunchers;
    engine::Ref<engine::Transform> grabPoint;
    engine::Ref<engine::Transform> bulletStartPoint;
    engine::Ref<engine::Rigidbody2D> weaponItemRigidbody;
    std::vector<engine::Ref<engine::GameObject>> objectsShowedOnTouch;
    Launchers::LauncherList shotLaunchers;
    Launchers::LauncherList reloadLaunchers;

    FirearmWeaponItemAnimated() = default;
    // Settings and launchers are copied (cloned); the run-time wiring, timer and record are not.
    FirearmWeaponItemAnimated(const FirearmWeaponItemAnimated& other);
    ~FirearmWeaponItemAnimated() override;

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    void Deinitialize() override;
    void Shot(const engine::Vector2& aim, bool isRevert) override;
    engine::Vector2 GrabPoint() const override;
    engine::Transform* GrabTransform() const override { return grabPoint.Get(); }
    engine::Rigidbody2D* WeaponItemRigidbody() const override { return weaponItemRigidbody.Get(); }
    void SetWeaponTouchController(Controller* controller) override;
    void RefreshWeaponPosition(const engine::Vector2& touchPoint) override;
    engine::Vector2 GetWeaponStartAimPosition() const override;
    void OnTouchStarted() override;
    void OnTouchEnded() override;
    virtual void SetObjectsOnTouchActive(bool active);
    virtual void PlayReloadAnimation();

    // The settings flip the gun by the aim and its revert root is mirrored; also stored in the
    // item's IsReverted before every launch, for what the launchers make.
    bool Reverted() const;
    void SetAnimationState(WeaponAnimationType type);
    void PlayStartAnimation() { SetAnimationState(WeaponAnimationType::Start); }
    void PlayIdleAnimation() { SetAnimationState(WeaponAnimationType::Idle); }
    void PlayShootAnimation() { SetAnimationState(WeaponAnimationType::Shoot); }

    bool IsAllowToShoot() const { return isAllowToShoot; }
    void IsAllowToShoot(bool value) { isAllowToShoot = value; }
    const std::shared_ptr<Settings>& ControllerSettings() const { return weaponControllerSettings; }
    // The player of that state when the list has it and it is not disabled.
    TimelineLauncher* Player(WeaponAnimationType type) const;
    bool HasStartTimer() const { return timer != nullptr; }

    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void SubscribeEvents();
    void UnSubscribeEvents();
    void ShotMoment();
    void ShootCompleted();
    void DropTimer();
    void StopCycleExcept(WeaponAnimationType keep);

    std::shared_ptr<Settings> weaponControllerSettings;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> timer;
    bool isAllowToShoot = true;
    bool subscribed = false;
};

}  // namespace Game::Weapons::Typical

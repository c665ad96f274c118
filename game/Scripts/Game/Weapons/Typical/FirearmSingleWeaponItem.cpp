/*
 * Runs the firing cycle of a held gun as a small state machine. The touch handlers start and stop
 * it, Update moves it through timed phases, and Shot launches the projectiles and reports to the
 * cooldown manager. The manager's answer may open a window in the base class, and that window
 * holds the next cycle back in the Ready phase.
 */
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItem.h"

#include "engine/scene/DeadlineSlack.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"

namespace Game::Weapons::Typical {

namespace {
using GameServices::WeaponServices::CooldownResult;
}

// Phase, timer and controller settings keep their defaults, so a copy starts idle and gets its
// settings from its own Initialize.
FirearmSingleWeaponItem::FirearmSingleWeaponItem(const FirearmSingleWeaponItem& other)
    : ComponentT(other),
      customShotItemSpawners(other.customShotItemSpawners),
      weaponFirearm(other.weaponFirearm),
      spineAnimationController(other.spineAnimationController),
      bulletSpawners(other.bulletSpawners) {}

void FirearmSingleWeaponItem::Initialize(const std::string& weaponId,
                                         const std::shared_ptr<WeaponConfig>& config) {
    FirearmSingleWeaponItemBase::Initialize(weaponId, config);
    // Settings of another type turn into null here. Each delay then counts as 0 and the gun still
    // cycles.
    weaponControllerSettings =
        config ? std::dynamic_pointer_cast<WeaponControllers::FirearmWeaponControllerSettings>(
                     config->WeaponControllerSettings())
               : nullptr;
    for (const auto* list : {&bulletSpawners, &customShotItemSpawners}) {
        for (const auto& spawner : *list) {
            if (Controls::Spawn::IItemSpawner* live = spawner.Get()) {
                live->Initialize(this, config);
            }
        }
    }
    if (Predictor* shown = predictor.Get()) {
        shown->GetGameObject().SetActive(false);
    }
    RestBesideCharacter();
}

void FirearmSingleWeaponItem::Fill() {
    FirearmSingleWeaponItemBase::Fill();
    // Emptied first, so that filling again does not list a spawner twice.
    bulletSpawners.clear();
    for (auto* spawner : GetGameObject().GetComponentsInChildren<Controls::Spawn::IItemSpawner>(true)) {
        bulletSpawners.emplace_back(spawner);
    }
}

void FirearmSingleWeaponItem::OnTouchStarted() {
    FirearmSingleWeaponItemBase::OnTouchStarted();
    phase = Phase::Idle;
    StartRoutine();
}

void FirearmSingleWeaponItem::OnTouchEnded() {
    FirearmSingleWeaponItemBase::OnTouchEnded();
    // Idle drops a pending shot: a touch lifted during the Active wait does not fire it.
    phase = Phase::Idle;
}

void FirearmSingleWeaponItem::StartRoutine() {
    // Played once per touch; the later shots of the same cycle do not restart it.
    Play("fire");
    Wait(Phase::FirstDelay, weaponControllerSettings ? weaponControllerSettings->FirstShotDelay : 0.0f);
}

// Phase and timer change together, so WaitOver measures the phase that is current.
void FirearmSingleWeaponItem::Wait(Phase next, float seconds) {
    phase = next;
    waitStart = engine::Time::GameTimeAsDouble();
    waitSeconds = seconds;
}

bool FirearmSingleWeaponItem::WaitOver() const {
    // The slack absorbs rounding, so a frame that lands on the deadline counts as over. A wait of
    // 0.5 begun at 10.0 ends on the first frame at about 10.5 or later.
    return engine::Time::GameTimeAsDouble() - waitStart + engine::DeadlineSlack >= waitSeconds;
}

void FirearmSingleWeaponItem::Update() {
    const float active = weaponControllerSettings ? weaponControllerSettings->ActiveDuration : 0.0f;
    const float inactive = weaponControllerSettings ? weaponControllerSettings->InactiveDuration : 0.0f;
    switch (phase) {
        case Phase::Idle:
            return;
        case Phase::FirstDelay:
        case Phase::Inactive:
            if (!WaitOver()) {
                return;
            }
            // Ready has no timer of its own. Falling through tests the cooldowns in this same
            // frame instead of losing one.
            phase = Phase::Ready;
            [[fallthrough]];
        case Phase::Ready:
            if (IsOnRecharge() || IsOnBurstCooldown()) {
                return;
            }
            // The return puts the shot in a later Update even when the duration is 0. With all
            // durations at 0 and no cooldown, the gun therefore shoots on every second Update.
            Wait(Phase::Active, active);
            return;
        case Phase::Active: {
            if (!WaitOver()) {
                return;
            }
            // Read when the wait is over, so the shot uses the aim of this frame and not the one
            // held when the wait began.
            const engine::Vector2 aim =
                touchController != nullptr ? touchController->AimVector() : engine::Vector2();
            // Mirroring needs both the setting and an aim to the left: x of -0.2 mirrors, x of 0
            // does not.
            const bool isRevert = weaponControllerSettings &&
                                  weaponControllerSettings->IsFlipTransformByDirectionX() && aim.x < 0.0f;
            Shot(aim, isRevert);
            // A shot may end the touch (and the routine) through its listeners.
            if (phase == Phase::Active) {
                Wait(Phase::Inactive, inactive);
            }
            return;
        }
    }
}

void FirearmSingleWeaponItem::Shot(const engine::Vector2&, bool isRevert) {
    // Shot is public and may be called outside the cycle. Inside it, the test in Ready lies a
    // whole Active wait back.
    if (IsOnRecharge() || IsOnBurstCooldown()) {
        return;
    }
    for (const auto& spawner : bulletSpawners) {
        if (Controls::Spawn::IItemSpawner* live = spawner.Get()) {
            live->Spawn(isRevert);
        }
    }
    for (const auto& spawner : customShotItemSpawners) {
        if (Controls::Spawn::IItemSpawner* live = spawner.Get()) {
            live->Spawn(false);
        }
    }
    if (WeaponFirearm* firearm = weaponFirearm.Get()) {
        firearm->Shoot(isRevert);
    }
    const auto cooldowns = GameServices::GameServicesHub::WeaponCooldownManager();
    // Without a manager each shot counts as Normal, so no window is stamped and no reload starts
    // here.
    const CooldownResult result = cooldowns ? cooldowns->DecrementShot(Id(), -1) : CooldownResult::Normal;
    if (result == CooldownResult::BurstCooldown) {
        StampBurstCooldown();
        Play("burst_timeout");
    } else if (result == CooldownResult::ChargeEnded) {
        // From this stamp on IsOnRecharge holds the cycle in Ready until the reload time has
        // passed.
        StampRecharge();
        if (WeaponFirearm* firearm = weaponFirearm.Get()) {
            firearm->Recycle();
        }
        Play("reload");
    }
}

void FirearmSingleWeaponItem::Play(const char* animation) {
    if (Common::Skeletal::SkeletalAnimationController* rig = spineAnimationController.Get()) {
        rig->PlayAnimation(animation);
    }
}

void FirearmSingleWeaponItem::ListRefs(engine::RefVisitor& refs) {
    FirearmSingleWeaponItemBase::ListRefs(refs);
    for (auto& spawner : customShotItemSpawners) {
        refs(spawner);
    }
    refs(weaponFirearm);
    refs(spineAnimationController);
    for (auto& spawner : bulletSpawners) {
        refs(spawner);
    }
}

}  // namespace Game::Weapons::Typical

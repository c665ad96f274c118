/*
 * Runs a gun's firing cycle from touch start to touch end. A touch start hooks the players' events
 * and launches Start, at once or after StartDelay; from there the completion events launch the
 * next state, and Shoot's start event fires the shot launchers. Touch end stops players and
 * launchers, drops the delay timer and unhooks the events, while Deinitialize also lets go of the
 * launchers. Initialize has to come before the first touch, since it binds players and launchers
 * to this item and supplies the fallback transforms.
 */
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"

#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/WeaponServices/IWeaponCooldownManager.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"

namespace Game::Weapons::Typical {

namespace {

using Basement::ZuvekFramework::AppEngine::Timer;
using GameServices::WeaponServices::CooldownResult;
using Modules::General::HelperClasses::PoolManager;

// Background is absent, so switching between cycle states leaves it playing.
constexpr WeaponAnimationType CycleStates[] = {WeaponAnimationType::Start, WeaponAnimationType::Shoot,
                                               WeaponAnimationType::Reload, WeaponAnimationType::Idle};

}  // namespace

FirearmWeaponItemAnimated::FirearmWeaponItemAnimated(const FirearmWeaponItemAnimated& other)
    : ComponentT(other),
      grabPoint(other.grabPoint),
      bulletStartPoint(other.bulletStartPoint),
      weaponItemRigidbody(other.weaponItemRigidbody),
      objectsShowedOnTouch(other.objectsShowedOnTouch),
      shotLaunchers(other.shotLaunchers),
      reloadLaunchers(other.reloadLaunchers),
      isAllowToShoot(other.isAllowToShoot) {
    // Players are uniquely owned, so each is cloned. An empty slot stays empty instead of being
    // skipped: dropping a null Reload would move Idle into its index, and Player would return the
    // wrong timeline.
    for (const auto& player : other.animationLaunchers) {
        animationLaunchers.push_back(player != nullptr ? std::make_unique<TimelineLauncher>(*player)
                                                       : nullptr);
    }
}

FirearmWeaponItemAnimated::~FirearmWeaponItemAnimated() {
    UnSubscribeEvents();
    DropTimer();
}

void FirearmWeaponItemAnimated::OnDestroy() {
    UnSubscribeEvents();
    DropTimer();
    FirearmSingleWeaponItemBase::OnDestroy();
}

void FirearmWeaponItemAnimated::Initialize(const std::string& weaponId,
                                           const std::shared_ptr<WeaponConfig>& config) {
    FirearmSingleWeaponItemBase::Initialize(weaponId, config);
    BulletsPool(PoolManager::Instance().MakePool(BulletsPoolName));
    shotLaunchers.InitAll(this, config);
    reloadLaunchers.InitAll(this, config);
    for (const auto& player : animationLaunchers) {
        // A disabled player is left uninitialised, which works because Player hides it; enabling
        // one later needs an Init first.
        if (player != nullptr && !player->Disabled) {
            player->Init(this, config);
        }
    }
    if (!revertRoot) {
        revertRoot = &GetTransform();
    }
    if (!bulletStartPoint) {
        bulletStartPoint = &GetTransform();
    }
    // Settings of another type, or no config, leave null here, and Reverted is then false whatever
    // the scale.
    weaponControllerSettings =
        config ? std::dynamic_pointer_cast<Settings>(config->WeaponControllerSettings()) : nullptr;
    RestBesideCharacter();
}

void FirearmWeaponItemAnimated::Deinitialize() {
    // Unhooked before the players stop, so no completion raised on the way down can launch another
    // state.
    UnSubscribeEvents();
    // Stopping also drops a player and ends its completion timer.
    for (const auto& player : animationLaunchers) {
        if (player != nullptr) {
            player->Stop();
        }
    }
    shotLaunchers.DropAll();
    reloadLaunchers.DropAll();
    DropTimer();
    // Idle bullets go; those in flight finish their flight and come back to the pool, which stays
    // registered while it holds them.
    PoolManager::Instance().ClearPool(BulletsPoolName, false);
    FirearmSingleWeaponItemBase::Deinitialize();
}

engine::Vector2 FirearmWeaponItemAnimated::GrabPoint() const {
    const engine::Transform* grab = grabPoint.Get();
    if (grab == nullptr) {
        return engine::Vector2(0.0f, 0.0f);
    }
    const engine::Vector3 local = grab->LocalPosition();
    // A mirrored gun has its grab point on the other side: local (0.5, 0.2) under an x scale of -1
    // gives (-0.5, 0.2).
    const bool mirrored = GetTransform().LocalScale().x < 0.0f;
    return engine::Vector2(mirrored ? -local.x : local.x, local.y);
}

void FirearmWeaponItemAnimated::RefreshWeaponPosition(const engine::Vector2& touchPoint) {
    engine::Transform& own = GetTransform();
    // Puts the grab point, not the gun's origin, under the finger: touch (3, 2) with grab (0.5,
    // 0.2) places the gun at (2.5, 1.8). Depth is kept.
    const engine::Vector2 at = touchPoint - GrabPoint();
    own.SetPosition(engine::Vector3(at.x, at.y, own.Position().z));
}

engine::Vector2 FirearmWeaponItemAnimated::GetWeaponStartAimPosition() const {
    const engine::Transform* muzzle = bulletStartPoint.Get();
    const engine::Vector3 at = muzzle != nullptr ? muzzle->Position() : GetTransform().Position();
    return engine::Vector2(at.x, at.y);
}

void FirearmWeaponItemAnimated::SetWeaponTouchController(Controller* controller) {
    FirearmSingleWeaponItemBase::SetWeaponTouchController(controller);
    SetObjectsOnTouchActive(controller != nullptr && controller->Touched());
}

void FirearmWeaponItemAnimated::SetObjectsOnTouchActive(bool active) {
    for (const auto& shown : objectsShowedOnTouch) {
        if (engine::GameObject* object = shown.Get()) {
            object->SetActive(active);
        }
    }
}

bool FirearmWeaponItemAnimated::Reverted() const {
    const engine::Transform* root = revertRoot.Get();
    return weaponControllerSettings != nullptr && weaponControllerSettings->IsFlipTransformByDirectionX() &&
           root != nullptr && root->LocalScale().x < 0.0f;
}

FirearmWeaponItemAnimated::TimelineLauncher* FirearmWeaponItemAnimated::Player(
    WeaponAnimationType type) const {
    const auto slot = static_cast<std::size_t>(type);
    // None is refused by name, so its numeric value doesn't matter; the size check covers lists
    // that end before the state asked for.
    if (type == WeaponAnimationType::None || slot >= animationLaunchers.size()) {
        return nullptr;
    }
    TimelineLauncher* player = animationLaunchers[slot].get();
    return player != nullptr && !player->Disabled ? player : nullptr;
}

void FirearmWeaponItemAnimated::StopCycleExcept(WeaponAnimationType keep) {
    for (const WeaponAnimationType state : CycleStates) {
        if (state == keep) {
            continue;
        }
        // A looping player reports itself idle after each pass while its timer runs on, so every
        // other cycle player is stopped, not only the busy ones.
        if (TimelineLauncher* player = Player(state)) {
            player->Stop();
        }
    }
}

void FirearmWeaponItemAnimated::SetAnimationState(WeaponAnimationType type) {
    TimelineLauncher* player = Player(type);
    // Checked before anything is stopped: asking for a state the gun lacks leaves the current one
    // running.
    if (player == nullptr) {
        return;
    }
    if (type != WeaponAnimationType::Background) {
        StopCycleExcept(type);
    }
    IsReverted = Reverted();
    player->Launch(IsReverted);
}

void FirearmWeaponItemAnimated::PlayReloadAnimation() {
    SetAnimationState(WeaponAnimationType::Reload);
    // Set again because SetAnimationState returns early without a Reload player, and the reload
    // launchers need the current side even then.
    IsReverted = Reverted();
    reloadLaunchers.LaunchAll(IsReverted);
}

void FirearmWeaponItemAnimated::Shot(const engine::Vector2& /*aim*/, bool isRevert) {
    IsReverted = isRevert;
    shotLaunchers.LaunchAll(isRevert);
    OnWeaponShot.Invoke();
}

void FirearmWeaponItemAnimated::OnTouchStarted() {
    FirearmSingleWeaponItemBase::OnTouchStarted();
    // Hooked before any launch, so the first completion of Start is heard.
    SubscribeEvents();
    SetObjectsOnTouchActive(true);
    if (animationLaunchers.size() > static_cast<std::size_t>(WeaponAnimationType::Background)) {
        SetAnimationState(WeaponAnimationType::Background);
    }
    // A second touch start within the delay would otherwise leave the older timer to launch Start
    // as well.
    DropTimer();
    if (StartDelay == 0.0f) {
        PlayStartAnimation();
    } else {
        // The callback holds a bare this, so OnDestroy, the destructor, Deinitialize and touch end
        // all drop the timer.
        timer = Timer::Create(
            StartDelay,
            [this] {
                timer = nullptr;
                PlayStartAnimation();
            },
            nullptr, true);
    }
}

void FirearmWeaponItemAnimated::OnTouchEnded() {
    FirearmSingleWeaponItemBase::OnTouchEnded();
    for (const auto& player : animationLaunchers) {
        if (player != nullptr && !player->Disabled) {
            player->Stop();
        }
    }
    for (const auto& launcher : shotLaunchers.Items()) {
        if (launcher != nullptr) {
            launcher->Stop();
        }
    }
    for (const auto& launcher : reloadLaunchers.Items()) {
        if (launcher != nullptr) {
            launcher->Stop();
        }
    }
    DropTimer();
    SetObjectsOnTouchActive(false);
    if (touchController != nullptr) {
        touchController->ResetBurstShots();
    }
    UnSubscribeEvents();
}

void FirearmWeaponItemAnimated::SubscribeEvents() {
    // Keeps a repeated touch start from adding the handlers twice, which could count one Shoot
    // completion as two shots.
    if (subscribed) {
        return;
    }
    subscribed = true;
    if (TimelineLauncher* start = Player(WeaponAnimationType::Start)) {
        start->OnCompleted.Add(this, &FirearmWeaponItemAnimated::PlayShootAnimation);
    }
    if (TimelineLauncher* shoot = Player(WeaponAnimationType::Shoot)) {
        shoot->OnStarted.Add(this, &FirearmWeaponItemAnimated::ShotMoment);
        // Only these two players give a cooldown result somewhere to go, so a gun with neither
        // reports no shots to the cooldown manager.
        if (Player(WeaponAnimationType::Reload) != nullptr || Player(WeaponAnimationType::Idle) != nullptr) {
            shoot->OnCompleted.Add(this, &FirearmWeaponItemAnimated::ShootCompleted);
        }
    }
    if (TimelineLauncher* reload = Player(WeaponAnimationType::Reload)) {
        reload->OnCompleted.Add(this, &FirearmWeaponItemAnimated::PlayShootAnimation);
    }
    if (TimelineLauncher* idle = Player(WeaponAnimationType::Idle)) {
        idle->OnCompleted.Add(this, &FirearmWeaponItemAnimated::PlayShootAnimation);
    }
}

// Walks the list itself instead of asking Player, so a player disabled since subscribing is
// unhooked too.
void FirearmWeaponItemAnimated::UnSubscribeEvents() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    // Removing a subscription that was never made does nothing, so every player is cleared alike.
    for (const auto& player : animationLaunchers) {
        if (player == nullptr) {
            continue;
        }
        player->OnCompleted.Remove(this, &FirearmWeaponItemAnimated::PlayShootAnimation);
        player->OnCompleted.Remove(this, &FirearmWeaponItemAnimated::ShootCompleted);
        player->OnStarted.Remove(this, &FirearmWeaponItemAnimated::ShotMoment);
    }
}

void FirearmWeaponItemAnimated::ShotMoment() {
    if (isAllowToShoot) {
        Shot(engine::Vector2(0.0f, 0.0f), Reverted());
        return;
    }
    // A refused shot goes back to Start, which stops Shoot; Start's completion launches Shoot
    // again, so a gun with a Start player keeps retrying until shooting is allowed. OnShotFailed
    // comes last, when the state has already changed.
    PlayStartAnimation();
    OnShotFailed.Invoke();
}

void FirearmWeaponItemAnimated::ShootCompleted() {
    const auto cooldowns = GameServices::GameServicesHub::WeaponCooldownManager();
    // Without a manager each shot is Normal and Shoot loops on. The same happens when the matching
    // player is missing: ChargeEnded on a gun with only Idle takes neither branch. BurstCooldown
    // with Idle present launches Idle, whose completion brings Shoot back.
    const CooldownResult result =
        cooldowns ? cooldowns->DecrementShot(Id(), Index()) : CooldownResult::Normal;
    if (result == CooldownResult::ChargeEnded && Player(WeaponAnimationType::Reload) != nullptr) {
        PlayReloadAnimation();
    } else if (result == CooldownResult::BurstCooldown && Player(WeaponAnimationType::Idle) != nullptr) {
        PlayIdleAnimation();
    }
}

void FirearmWeaponItemAnimated::DropTimer() {
    if (timer != nullptr) {
        // The field is emptied before Drop runs, so anything Drop sets off sees no timer, and the
        // local keeps the object alive through the call.
        auto pending = std::move(timer);
        timer = nullptr;
        pending->Drop();
    }
}

void FirearmWeaponItemAnimated::ListRefs(engine::RefVisitor& refs) {
    FirearmSingleWeaponItemBase::ListRefs(refs);
    for (const auto& player : animationLaunchers) {
        if (player != nullptr) {
            player->ListRefs(refs);
        }
    }
    refs(grabPoint);
    refs(bulletStartPoint);
    refs(weaponItemRigidbody);
    for (auto& shown : objectsShowedOnTouch) {
        refs(shown);
    }
    shotLaunchers.ListRefs(refs);
    reloadLaunchers.ListRefs(refs);
}

}  // namespace Game::Weapons::Typical

/*
 * Links a held gun to its touch controller, places it in the world and keeps its recharge and
 * burst windows. The two touch handlers swap subscriptions: a start stops listening for starts and
 * begins listening for ends, and an end does the reverse. Each window is stored as the game time
 * at which it began and is compared with the config's duration on every query.
 */
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItemBase.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/FirearmDurabilityConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/FirearmWeaponTouchController.h"

namespace Game::Weapons::Typical {

namespace {
using BusinessLogic::Descriptions::WeaponDescriptions::FirearmDurabilityConfig;
}

FirearmSingleWeaponItemBase::FirearmSingleWeaponItemBase(const FirearmSingleWeaponItemBase& other)
    : ComponentT(other),
      revertRoot(other.revertRoot),
      predictor(other.predictor),
      StartDelay(other.StartDelay) {}

FirearmSingleWeaponItemBase::~FirearmSingleWeaponItemBase() {
    // The controller's events hold this gun's address, so the handlers must go before the gun
    // does. In a destructor the call reaches this class's version, not a subclass's override.
    SetWeaponTouchController(nullptr);
}

void FirearmSingleWeaponItemBase::OnDestroy() {
    // Unlinking clears touchController, so the destructor's later call finds nothing to remove.
    SetWeaponTouchController(nullptr);
    WeaponItem::OnDestroy();
}

void FirearmSingleWeaponItemBase::Shot(const engine::Vector2&, bool) {
    throw engine::NotImplementedException();
}

void FirearmSingleWeaponItemBase::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

void FirearmSingleWeaponItemBase::SetWeaponTouchController(Controller* controller) {
    // Both handlers are removed because which one is subscribed depends on whether a touch is
    // under way.
    if (touchController != nullptr) {
        touchController->OnTouchStarted.Remove(this, &FirearmSingleWeaponItemBase::OnTouchStarted);
        touchController->OnTouchEnded.Remove(this, &FirearmSingleWeaponItemBase::OnTouchEnded);
    }
    touchController = controller;
    if (touchController != nullptr) {
        // Only the start is subscribed, so a gun linked in mid-touch reacts from the next touch
        // start on.
        touchController->OnTouchStarted.Add(this, &FirearmSingleWeaponItemBase::OnTouchStarted);
    }
}

void FirearmSingleWeaponItemBase::RefreshWeaponPosition(const engine::Vector2& touchPoint) {
    engine::Transform& own = GetTransform();
    // Only x and y follow the finger; z is kept so the gun stays at its depth in the scene.
    own.SetPosition(engine::Vector3(touchPoint.x, touchPoint.y, own.Position().z));
}

engine::Vector2 FirearmSingleWeaponItemBase::GetWeaponStartAimPosition() const {
    const engine::Vector3 at = GetTransform().Position();
    return {at.x, at.y};
}

void FirearmSingleWeaponItemBase::OnTouchStarted() {
    if (touchController != nullptr) {
        touchController->OnTouchStarted.Remove(this, &FirearmSingleWeaponItemBase::OnTouchStarted);
        touchController->OnTouchEnded.Add(this, &FirearmSingleWeaponItemBase::OnTouchEnded);
    }
    // Reported after the swap, so code reached from here finds the gun already waiting for the
    // touch end.
    ManipulationStarted(true, true);
}

void FirearmSingleWeaponItemBase::OnTouchEnded() {
    if (touchController != nullptr) {
        touchController->OnTouchStarted.Add(this, &FirearmSingleWeaponItemBase::OnTouchStarted);
        touchController->OnTouchEnded.Remove(this, &FirearmSingleWeaponItemBase::OnTouchEnded);
    }
    ManipulationStarted(false, true);
}

bool FirearmSingleWeaponItemBase::IsOnRecharge() const {
    if (!lastRechargeTime) {
        return false;
    }
    const auto& durability = weaponConfig ? weaponConfig->DurabilityConfig() : nullptr;
    // Without a durability record the window has no length, and a stamp leaves the gun ready at
    // once.
    const double reload = durability ? durability->ReloadTime() : 0.0;
    // The end is exclusive: stamped at 10 with a reload of 3, the gun is recharging at 12.9 and
    // ready at 13.
    return engine::Time::GameTimeAsDouble() < *lastRechargeTime + reload;
}

bool FirearmSingleWeaponItemBase::IsOnBurstCooldown() const {
    const auto* durability =
        weaponConfig ? dynamic_cast<const FirearmDurabilityConfig*>(weaponConfig->DurabilityConfig().get())
                     : nullptr;
    // Tested before the stamp, so a missing or different record raises on the first query, not
    // only after a burst. Callers that ask IsOnRecharge first with || do not get here while the
    // gun recharges.
    if (durability == nullptr) {
        throw engine::InvalidCastException("the durability record of " + id + " is not a firearm's");
    }
    if (!lastBurstCooldownStarted) {
        return false;
    }
    // Stamped at 20 with a cooldown of 2, this is true at 21.9 and false at 22.
    return engine::Time::GameTimeAsDouble() < *lastBurstCooldownStarted + durability->BurstCooldownTime();
}

void FirearmSingleWeaponItemBase::RestBesideCharacter() {
    // A new gun waits where the player sees and reaches it: beside the character's body, not at the
    // template's origin (the top of the arena, under the HUD's top band).
    const auto characters = GameServices::GameServicesHub::CharacterService();
    const auto* body = characters ? characters->GetPart(TobbleModule::TobbleBodyPartsEnum::Body) : nullptr;
    if (body == nullptr) {
        return;
    }
    // A body at (1, 2) puts the gun at (1.6, 2.3).
    const engine::Vector2 at = body->Position() + RestOffset;
    engine::Transform& own = GetTransform();
    own.SetPosition(engine::Vector3(at.x, at.y, own.Position().z));
}

void FirearmSingleWeaponItemBase::StampRecharge() {
    // Replaces any earlier stamp, so the window runs in full from the latest charge end.
    lastRechargeTime = engine::Time::GameTimeAsDouble();
}

void FirearmSingleWeaponItemBase::StampBurstCooldown() {
    lastBurstCooldownStarted = engine::Time::GameTimeAsDouble();
}

Common::Touch::ITouchHandler* FirearmSingleWeaponItemBase::StartTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void FirearmSingleWeaponItemBase::UpdateTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void FirearmSingleWeaponItemBase::EndTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void FirearmSingleWeaponItemBase::ListRefs(engine::RefVisitor& refs) {
    // Overrides call this version first and then add their own references. The controller link is
    // a plain pointer and is not reported.
    WeaponItem::ListRefs(refs);
    refs(revertRoot);
    refs(predictor);
}

}  // namespace Game::Weapons::Typical

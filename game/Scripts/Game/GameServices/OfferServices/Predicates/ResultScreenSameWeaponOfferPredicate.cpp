/*
 * Counts level changes made with one weapon in the hand. The constructor subscribes to the level
 * message, the handler updates the counter and the remembered id, and Check compares the counter
 * with the configured interval.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenSameWeaponOfferPredicate.h"

#include <utility>

#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::GameServices::OfferServices::Predicates {

namespace {

// Null without a switcher as well as without an active weapon; callers treat both alike.
const Weapons::WeaponItem* ActiveItem() {
    const auto switcher = GameServicesHub::WeaponSwitcher();
    return switcher ? switcher->ActiveWeapon() : nullptr;
}

}  // namespace

ResultScreenSameWeaponOfferPredicate::ResultScreenSameWeaponOfferPredicate(
    std::shared_ptr<WeaponConfig> entry, std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel,
    std::shared_ptr<BusinessLogic::Base::IContextService> context)
    : OfferPredicateBase(entry, std::move(levelModel)),
      sameWeapon(std::move(entry)),
      bus(std::move(context)) {
    // The handler is bound to this object, so the destructor must take it off the bus. Without a
    // context nothing is counted.
    if (bus) {
        subscription = bus->MessageBus().Subscribe<LevelChangedMessage>(
            BusinessLogic::MessageBus::MessageBus::Handler<LevelChangedMessage>(
                this, &ResultScreenSameWeaponOfferPredicate::OnLevelChanged));
    }
}

ResultScreenSameWeaponOfferPredicate::~ResultScreenSameWeaponOfferPredicate() {
    if (bus && subscription) {
        bus->MessageBus().UnSubscribe<LevelChangedMessage>(subscription);
    }
}

bool ResultScreenSameWeaponOfferPredicate::IsSameWeapon() const {
    const auto* active = ActiveItem();
    return active == nullptr || (lastWeaponId && *lastWeaponId == active->Id());
}

void ResultScreenSameWeaponOfferPredicate::OnLevelChanged(const std::shared_ptr<LevelChangedMessage>&) {
    if (IsSameWeapon()) {
        // An empty hand extends the current run and keeps the id: changes with A, nothing, A count
        // 1, 2, 3, and then B starts again at 1.
        ++countKo;
        return;
    }
    countKo = 1;
    // The item is not null here, since IsSameWeapon returns true when there is none.
    lastWeaponId = ActiveItem()->Id();
}

bool ResultScreenSameWeaponOfferPredicate::Check() {
    // The weapon held now is tested as well, so switching after the last level change withholds
    // the offer even with a high counter.
    return IsSameWeapon() && countKo >= sameWeapon->KoIntervalToShowOffer();
}

}  // namespace Game::GameServices::OfferServices::Predicates

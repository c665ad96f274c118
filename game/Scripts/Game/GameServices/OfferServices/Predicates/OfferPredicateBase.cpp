/*
 * Static helpers that the predicates call from their Check. Ownership of weapons and of blood is
 * looked up in the player context on each call, with nothing cached here, and a missing context
 * reads as not owned. The pack count is a sum over the single-weapon lookup, while the phase
 * toggle works on the offer service and the caller's cell.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

#include "engine/base/TimeSpan.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

namespace Game::GameServices::OfferServices::Predicates {

bool OfferPredicateBase::IsTaken(const std::string& weaponId) {
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        return false;
    }
    for (const auto& type : BusinessLogic::Models::WeaponCollection::weaponTypes()) {
        const auto collection = context->GetChild<BusinessLogic::Models::WeaponCollection>(type);
        std::shared_ptr<BusinessLogic::Models::Weapon> weapon;
        // The first collection that knows the id decides, even when its weapon's Check is false;
        // later types are not asked.
        if (collection && collection->TryGetChild(weaponId, weapon)) {
            return weapon->Check();
        }
    }
    return false;
}

bool OfferPredicateBase::IsBloodBought() {
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    const auto model = context ? context->GetChild<BusinessLogic::Models::BloodModel>("Blood") : nullptr;
    return model && model->IsBought();
}

int OfferPredicateBase::TakenCount(const PackWeapons& weapons) {
    int count = 0;
    for (const auto& weapon : weapons) {
        // An id listed twice counts twice, so the sum equals the list's size exactly when every
        // entry is held; an empty list gives 0.
        count += IsTaken(weapon.id) ? 1 : 0;
    }
    return count;
}

void OfferPredicateBase::ToggleWhenPhaseEnded(OfferService& offers, BusinessLogic::Models::OfferType type,
                                              BusinessLogic::Models::OfferModel& cell) {
    engine::TimeSpan interval;
    // One call flips the cell at most once, however long ago the phase ended; the interval is not
    // used afterwards.
    if (offers.CheckEndOfferInterval(type, cell.CellActivated, interval, 1.0f)) {
        cell.ActivateCell(!cell.CellActivated);
    }
}

}  // namespace Game::GameServices::OfferServices::Predicates

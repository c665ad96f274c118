/*
 * Gates the offer on the level first and then on the percent-weapons model, fetched from the
 * player context at each call; without that model there is no offer.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenGetPercentWeaponPredicate.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"

namespace Game::GameServices::OfferServices::Predicates {

bool ResultScreenGetPercentWeaponPredicate::Check() {
    // This is a threshold, not a list: with a required level of 5, level 6 passes too, whereas
    // AtKoLevel needs an exact match.
    if (!ReachedRequiredLevel()) {
        return false;
    }
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    const auto model =
        context ? context->GetChild<BusinessLogic::Models::PercentWeaponsModel>("PercentWeapons") : nullptr;
    return model && model->HasCurrentWeapon();
}

}  // namespace Game::GameServices::OfferServices::Predicates

/*
 * Tests the promo link first, then searches for a pack weapon not held in the watch-ad collection,
 * and tests the level last. It searches that one collection itself because the base's TakenCount
 * would also accept a weapon held in another.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenGetFreeWeaponInstagramPredicate.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

namespace Game::GameServices::OfferServices::Predicates {

bool ResultScreenGetFreeWeaponInstagramPredicate::Check() {
    if (offers.ActivePromoUrl(OfferService::PromoPlacement).empty()) {
        return false;
    }
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    const auto watchAd =
        context ? context->GetChild<BusinessLogic::Models::WeaponCollection>("WatchAdWeapons") : nullptr;
    bool missing = false;
    for (const auto& item : pack->WeaponPackDataList()) {
        std::shared_ptr<BusinessLogic::Models::Weapon> weapon;
        // No collection, an unknown id and a failed Check all count as missing; an empty pack
        // leaves the flag false, so there is no offer.
        if (!watchAd || !watchAd->TryGetChild(item.id, weapon) || !weapon->Check()) {
            missing = true;
            break;
        }
    }
    return missing && AtKoLevel();
}

}  // namespace Game::GameServices::OfferServices::Predicates

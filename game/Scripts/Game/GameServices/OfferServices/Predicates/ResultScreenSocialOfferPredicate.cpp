/*
 * Tests the promo link before it fetches the player's social model, and leaves the level for last;
 * the first test that fails ends the check.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenSocialOfferPredicate.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetModel.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

namespace Game::GameServices::OfferServices::Predicates {

bool ResultScreenSocialOfferPredicate::Check() {
    if (offers.ActivePromoUrl(OfferService::PromoPlacement).empty()) {
        return false;
    }
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    const auto social =
        context ? context->GetChild<BusinessLogic::Models::SocialNetModel>("Social") : nullptr;
    // A missing context or model means no offer, unlike the blood check, where missing data reads
    // as not bought.
    return social && !social->SubscribedToInstagram() && AtKoLevel();
}

}  // namespace Game::GameServices::OfferServices::Predicates

/*
 * Decides whether the coupon's reward popup may show an interstitial, by comparing the player's
 * current level with the configured threshold.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// False when no context service is registered. The bound is inclusive: with the default threshold
// of 3, level index 2 gives false and 3 gives true.
bool FreeTicketOfferConfig::HasResultCouponInterstitial() const {
    const auto context = Modules::General::Services::GetService<Base::IContextService>();
    return context && context->GetChild<Models::CurrentLevel>("CurrentLevel")->CurrentLevelIndex() >=
                          levelAfterHasInterstitial;
}

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions

/*
 * Builds the subscription text shown to the player and works out the accumulated subscription
 * reward, combining stored configuration with live values from the purchase and subscription
 * services.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Purchases/PurchasesService.h"

namespace Game::BusinessLogic::Descriptions {

std::string PurchasesConfig::GetBuyInfo(const std::string& purchaseId) const {
    // The lookup comes first, so an unknown id throws before the store is asked for a price.
    const auto& info = buyInfoData.Dictionary().At(purchaseId);
    const bool android = engine::Application::Platform() == engine::RuntimePlatform::Android;
    // The argument order is what the base text's placeholders rely on: first period text, price,
    // second period text, then two platform texts. Platforms other than Android get the Apple
    // texts.
    return engine::Format(info.BaseText(), info.PeriodDescription1(),
                          GameServices::GameServicesHub::PurchasesService()->GetPrice(purchaseId),
                          info.PeriodDescription2(),
                          android ? info.AndroidDescription1() : info.AppleDescription1(),
                          android ? info.AndroidDescription2() : info.AppleDescription2());
}

std::pair<int, int> PurchasesConfig::GetSubscriptionRewardCoinsAndGemsCount() const {
    const auto subscription = GameServices::GameServicesHub::SubscriptionService();
    const int days = subscription ? subscription->SubscriptionDaysForReward() : 0;
    engine::Log::Info("SUB REWARD DAYS COUNT = " + std::to_string(days));
    // Coins come first, then gems: 3 days at 50 coins and 2 gems a day give {150, 6}. Without a
    // subscription service the days are 0, and so are both amounts.
    return {days * subscriptionRewardCoinsPerDay, days * subscriptionRewardGemsPerDay};
}

}  // namespace Game::BusinessLogic::Descriptions

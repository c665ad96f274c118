/*
 * Shows a currency amount on the day card and pays it out after a delay. A claim runs the base
 * step, which advances the calendar, then starts the effect, reports the delay to the menu and
 * sets a timer of the same length for GiveReward. Both Create and GiveReward need the reward data
 * to be the currency kind.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/CurrencyDailyRewardOfferCard.h"

#include <string>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/CurrencyDailyRewardData.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Timer;
using Game::BusinessLogic::Descriptions::OfferDescriptions::CurrencyDailyRewardData;
using Game::BusinessLogic::Models::SimpleResourceType;

void CurrencyDailyRewardOfferCard::Create() {
    DailyRewardOfferCard::Create();
    if (const auto* data = dynamic_cast<const CurrencyDailyRewardData*>(DailyRewardData.get())) {
        SetElementText(AmountTextKey, std::to_string(data->amount));
        // The element key is built from the data: a tag "Gold" would switch on "_Gold".
        SetElementActive("_" + data->currencyTag, true);
    }
    SetElementActive(CurrencyRootKey, true);
}

void CurrencyDailyRewardOfferCard::OnClaimClicked() {
    DailyRewardOfferCard::OnClaimClicked();
    PlayUiSound("UI/coins_many");
    // Missing data counts as soft currency here, so the coins effect is the fallback.
    const bool soft = !DailyRewardData || DailyRewardData->simpleResourceType == SimpleResourceType::Soft;
    SpawnEffect(templatesDataComponent, soft ? CoinsEffect : GemsEffect);
    ReportDelay(ShowPopupDelay);
    Timer::Create(ShowPopupDelay, Timer::Action(this, &CurrencyDailyRewardOfferCard::GiveReward), this, true);
}

// Data of another kind, or no currency service, means nothing is added. The amount is converted to
// float because that is what is handed to AddToken.
void CurrencyDailyRewardOfferCard::GiveReward() const {
    const auto* data = dynamic_cast<const CurrencyDailyRewardData*>(DailyRewardData.get());
    const auto currency = Game::GameServices::GameServicesHub::CurrencyService();
    if (data != nullptr && currency) {
        currency->AddToken(static_cast<float>(data->amount), data->simpleResourceType);
    }
}

}  // namespace Ui::Screens::Menu::Cards

/*
 * Extends the shared day card for a coupon day. Create fills in the picture from the reward data,
 * and a claim runs the base claim first, then plays the sound and effect and sets a timer that
 * ends in ShowRoulette. The timer and the delay reported to the menu use the same constant, so a
 * change to it moves both.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponDailyRewardOfferCard.h"

#include "engine/ui/Image.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardData.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Timer;
using UiManager::WindowType;

void CouponDailyRewardOfferCard::Create() {
    DailyRewardOfferCard::Create();
    if (auto* image = ElementComponent<engine::Image>(CouponImageKey); image != nullptr && DailyRewardData) {
        image->SetSprite(DailyRewardData->rewardSprite.Get());
    }
    // The coupon root is switched on even when the image or the reward data is absent.
    SetElementActive(CouponRootKey, true);
}

void CouponDailyRewardOfferCard::OnClaimClicked() {
    DailyRewardOfferCard::OnClaimClicked();
    PlayUiSound("UI/small_prize");
    SpawnEffect(templatesDataComponent, OpenCouponEffect);
    ReportDelay(ShowPopupDelay);
    Timer::Create(ShowPopupDelay, Timer::Action(this, &CouponDailyRewardOfferCard::ShowRoulette), this, true);
}

void CouponDailyRewardOfferCard::ShowRoulette() const {
    const auto popups = CardServices::PopupManager();
    if (const auto screens = CardServices::ScreenManager()) {
        // Without a popup manager the transition is null and the roulette is still requested.
        screens->ShowWithTransition(
            WindowType::MenuRoulette,
            popups ? popups->GetTransitionScreen(WindowType::WhiteTransition) : nullptr, 0.0f);
    }
}

}  // namespace Ui::Screens::Menu::Cards

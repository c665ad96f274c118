#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferCard.h"

namespace Ui::Screens::Menu::Cards {

// A day of a roulette coupon: the coupon's picture; the claim opens the coupon, hands the menu 1.5 s
// and then shows the menu roulette under a white transition.
class CouponDailyRewardOfferCard final : public DailyRewardOfferCard {
public:
    static constexpr const char* CouponRootKey = "_CouponRoot";
    static constexpr const char* CouponImageKey = "_CouponImage";
    static constexpr const char* OpenCouponEffect = "DailyGiftOpenCoupon";
    static constexpr float ShowPopupDelay = 1.5f;

    CouponDailyRewardOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                               UiManager::WindowType type)
        : DailyRewardOfferCard(templateObject, parent, type) {}

    void Create() override;

protected:
    void OnClaimClicked() override;

private:
    void ShowRoulette() const;
};

}  // namespace Ui::Screens::Menu::Cards

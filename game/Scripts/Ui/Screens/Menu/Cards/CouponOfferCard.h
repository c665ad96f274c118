#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/LimitedTimeOfferCard.h"

namespace Ui::Screens::Menu::Cards {

// The coupon for a free spin of the menu roulette. An available coupon (CouponOffer) is pressable:
// it opens with its effect and, 1.1 s later, closes the coupon cell, starts the blocking period and
// shows the menu roulette under a white transition. A blocked coupon (BlockedCouponOffer) shows
// only the countdown of the blocking period.
class CouponOfferCard final : public LimitedTimeOfferCard {
public:
    static constexpr const char* TimerPanelKey = "_TimerPanel";
    static constexpr const char* OpenCouponEffectKey = "_OpenCouponEffect";
    static constexpr float ShowRouletteTime = 1.1f;

    Game::BusinessLogic::Models::OfferType OfferType = Game::BusinessLogic::Models::OfferType::CouponOffer;
    bool isAvailable = true;

    CouponOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                    UiManager::WindowType type)
        : LimitedTimeOfferCard(templateObject, parent, type) {}

    Game::BusinessLogic::Models::OfferType GetOfferType() const override { return OfferType; }

    void Create() override;

protected:
    void OnOfferCardClicked() override;

private:
    void ShowRoulette();

    bool opened = false;
};

}  // namespace Ui::Screens::Menu::Cards

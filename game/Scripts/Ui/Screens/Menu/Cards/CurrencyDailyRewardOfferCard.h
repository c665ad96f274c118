#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferCard.h"

namespace Ui::Screens::Menu::Cards {

// A day of coins or gems: the amount and the currency's picture; the claim plays the coins effect,
// hands the menu 2 s and adds the amount 2 s later (the header's counter rolls).
class CurrencyDailyRewardOfferCard final : public DailyRewardOfferCard {
public:
    static constexpr const char* AmountTextKey = "_AmountText";
    static constexpr const char* CurrencyRootKey = "_CurrencyRoot";
    static constexpr const char* CoinsEffect = "DailyGiftRewardCoins";
    static constexpr const char* GemsEffect = "DailyGiftRewardGems";
    static constexpr float ShowPopupDelay = 2.0f;

    CurrencyDailyRewardOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                                 UiManager::WindowType type)
        : DailyRewardOfferCard(templateObject, parent, type) {}

    void Create() override;

protected:
    void OnClaimClicked() override;

private:
    void GiveReward() const;
};

}  // namespace Ui::Screens::Menu::Cards

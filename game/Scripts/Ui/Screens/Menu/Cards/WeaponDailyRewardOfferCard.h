#pragma once

#include <string>

#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferCard.h"

namespace Ui::Screens::Menu::Cards {

// A day of a weapon: the weapon's picture; the claim takes the weapon from "DailyRewardWeapons",
// plays the unlock effect, hands the menu 1.1 s and then shows the weapon reward popup. A weapon id
// the collection does not hold is logged and gives nothing (the day is still spent).
class WeaponDailyRewardOfferCard final : public DailyRewardOfferCard {
public:
    static constexpr const char* WeaponRootKey = "_WeaponRoot";
    static constexpr const char* WeaponImageKey = "_WeaponImage";
    static constexpr const char* UnlockEffect = "DailyGiftUnlockWeapon";
    static constexpr float ShowPopupDelay = 1.1f;

    WeaponDailyRewardOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                               UiManager::WindowType type)
        : DailyRewardOfferCard(templateObject, parent, type) {}

    void Create() override;

protected:
    void OnClaimClicked() override;

private:
    void ShowRewardPopup() const;

    std::string rewardWeaponId;
};

}  // namespace Ui::Screens::Menu::Cards

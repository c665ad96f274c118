#pragma once

#include "game/Scripts/Ui/Screens/Roulette/RouletteScreen.h"

namespace Ui::Screens::Roulette {

// The menu's coupon roulette (window MenuRoulette): random cells only, and back to the menu.
class MenuRouletteScreen final : public RouletteScreen {
public:
    MenuRouletteScreen(engine::GameObject* templateObject, engine::RectTransform* parent);

    bool HasOnlyRandomReward() const override { return true; }
    void OnRewardDidNotGet() override;
    void OnRewardGettingFinished() override;
    void OnWeaponRewardGettingFinished(const std::shared_ptr<WeaponData>& data) override;
};

}  // namespace Ui::Screens::Roulette

#pragma once

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Game::BusinessLogic::Models {
class WeaponDailyReward;
}

namespace Ui::Screens::Menu::Cards {

// A weapon of the daily gift: "3rd DAY REWARD" while locked; the card button chooses once the gift
// has been claimed and refuses with the alert before.
class WeaponDailyRewardCard final : public WeaponCardBase {
public:
    static constexpr const char* RequirementTextKey = "_RequirementText";

    WeaponDailyRewardCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                          UiManager::WindowType type);

    void Create() override;
    void UpdateCardView() override;

protected:
    void OnChooseClicked() override;

private:
    bool IsUnlocked() const;

    std::shared_ptr<Game::BusinessLogic::Models::WeaponDailyReward> weaponModel;
};

}  // namespace Ui::Screens::Menu::Cards

#pragma once

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Game::BusinessLogic::Models {
class WeaponFragment;
}

namespace Ui::Screens::Menu::Cards {

// A weapon assembled from roulette fragments: the gear slider and "fragments/cost" while locked.
// The card button chooses once unlocked and refuses with the alert before. Refreshed only when the
// tab is rebuilt.
class WeaponCardFragment final : public WeaponCardBase {
public:
    static constexpr const char* ResultGearSliderKey = "_ResultGearSlider";
    static constexpr const char* ResultGearTextCountKey = "_ResultGearTextCount";
    static constexpr const char* CounterPanelKey = "_CounterPanel";

    WeaponCardFragment(engine::GameObject* templateObject, engine::RectTransform* parent,
                       UiManager::WindowType type);

    void Create() override;
    void UpdateCardView() override;

protected:
    void OnChooseClicked() override;

private:
    bool IsUnlocked() const;

    std::shared_ptr<Game::BusinessLogic::Models::WeaponFragment> weaponModel;
};

}  // namespace Ui::Screens::Menu::Cards

#pragma once

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Game::BusinessLogic::Models {
class WeaponSlots;
}

namespace Ui::Screens::Menu::Cards {

// A weapon won on the slot machine: the template's requirement text while locked; the locked card's
// button opens the slot machine, the unlocked one chooses.
class WeaponCardSlots final : public WeaponCardBase {
public:
    static constexpr const char* RequirementTextKey = "_RequirementText";

    WeaponCardSlots(engine::GameObject* templateObject, engine::RectTransform* parent,
                    UiManager::WindowType type);

    void Create() override;
    void UpdateCardView() override;

protected:
    void OnChooseClicked() override;

private:
    bool IsUnlocked() const;

    std::shared_ptr<Game::BusinessLogic::Models::WeaponSlots> weaponModel;
};

}  // namespace Ui::Screens::Menu::Cards

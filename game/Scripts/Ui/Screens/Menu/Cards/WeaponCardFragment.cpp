/*
 * Fills the card of a weapon gathered in fragments and decides whether a press chooses it or is
 * refused. Create finds the model by weaponId, so the id must be set first; the counter and the
 * lock check both read that model. The numbers are written only in Create, while the locked look
 * is worked out again at each UpdateCardView.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardFragment.h"

#include <string>

#include "engine/ui/Slider.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragment.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"

namespace Ui::Screens::Menu::Cards {

WeaponCardFragment::WeaponCardFragment(engine::GameObject* templateObject, engine::RectTransform* parent,
                                       UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponCardFragment::Create() {
    weaponModel = std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponFragment>(
        Ui::Popups::OfferPopups::OfferWeapons::InCollection(
            Game::BusinessLogic::Base::Entities::FragmentWeapons, weaponId));
    WeaponCardBase::Create();
    // Without a model the count is 0, so a cost of 20 would show "0/20" on a locked card.
    const int fragments = weaponModel ? weaponModel->AccumulatedFragments() : 0;
    if (auto* slider = ElementComponent<engine::Slider>(ResultGearSliderKey)) {
        slider->SetMaxValue(static_cast<float>(Cost()));
        slider->SetValueWithoutNotify(static_cast<float>(fragments));
    }
    SetElementText(ResultGearTextCountKey, std::to_string(fragments) + "/" + std::to_string(Cost()));
    UpdateCardView();
}

bool WeaponCardFragment::IsUnlocked() const {
    return weaponModel && weaponModel->Check();
}

void WeaponCardFragment::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    // False keeps the card button visible while locked, so a press can still reach OnChooseClicked
    // and get the refusal.
    ApplyRouteView(IsUnlocked(), {CounterPanelKey}, false);
}

void WeaponCardFragment::OnChooseClicked() {
    ChooseUnlessLocked(IsUnlocked());
}

}  // namespace Ui::Screens::Menu::Cards

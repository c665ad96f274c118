/*
 * Shows a weapon that is earned on a given day of the daily gift. Create() finds the model and
 * writes the day text once; later refreshes only toggle that text by the model's state. The claim
 * itself happens elsewhere, and this card just reads its result through Check().
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponDailyRewardCard.h"

#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponDailyReward.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Utils/StringUtils.h"

namespace Ui::Screens::Menu::Cards {

WeaponDailyRewardCard::WeaponDailyRewardCard(engine::GameObject* templateObject,
                                             engine::RectTransform* parent, UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponDailyRewardCard::Create() {
    weaponModel = std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponDailyReward>(
        Ui::Popups::OfferPopups::OfferWeapons::InCollection(
            Game::BusinessLogic::Base::Entities::DailyRewardWeapons, weaponId));
    WeaponCardBase::Create();
    // Cost() serves as the day number here: 3 gives "3rd DAY REWARD".
    SetElementText(RequirementTextKey, ::Utils::StringUtils::ToOrdinalFormat(Cost()) + " DAY REWARD");
    UpdateCardView();
}

bool WeaponDailyRewardCard::IsUnlocked() const {
    return weaponModel && weaponModel->Check();
}

void WeaponDailyRewardCard::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    ApplyRouteView(IsUnlocked(), {RequirementTextKey}, false);
}

void WeaponDailyRewardCard::OnChooseClicked() {
    // The state is read at the moment of the press, not taken from the last refresh.
    ChooseUnlessLocked(IsUnlocked());
}

}  // namespace Ui::Screens::Menu::Cards

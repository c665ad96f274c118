/*
 * Ties a card to its weapon in the slots collection, looked up once in Create(), before the base
 * builds the card and the view is refreshed. No unlocked flag is cached: the view refresh and the
 * press both ask IsUnlocked(), so the look and the reaction follow the same model.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSlots.h"

#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSlots.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

WeaponCardSlots::WeaponCardSlots(engine::GameObject* templateObject, engine::RectTransform* parent,
                                 UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponCardSlots::Create() {
    // A model of another class, or none, leaves weaponModel null, and IsUnlocked() then reports
    // the card as locked.
    weaponModel = std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponSlots>(
        Ui::Popups::OfferPopups::OfferWeapons::InCollection(Game::BusinessLogic::Base::Entities::SlotsWeapons,
                                                            weaponId));
    WeaponCardBase::Create();
    UpdateCardView();
}

bool WeaponCardSlots::IsUnlocked() const {
    return weaponModel && weaponModel->Check();
}

void WeaponCardSlots::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    ApplyRouteView(IsUnlocked(), {RequirementTextKey}, false);
}

void WeaponCardSlots::OnChooseClicked() {
    // A cleared action switches off both outcomes of a press, the way to the slot machine
    // included.
    if (!chooseClickAction) {
        return;
    }
    if (IsUnlocked()) {
        Choose();
        return;
    }
    if (const auto screens = CardServices::ScreenManager()) {
        screens->Show(UiManager::WindowType::SlotsRoulette, UiManager::WindowType::BearTransition, 0.0f);
    }
}

}  // namespace Ui::Screens::Menu::Cards

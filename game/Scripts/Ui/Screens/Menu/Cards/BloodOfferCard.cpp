/*
 * Opens the blood offer popup with no delay when the card is pressed; without a popup manager the
 * press does nothing.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/BloodOfferCard.h"

#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

void BloodOfferCard::OnOfferCardClicked() {
    if (const auto manager = CardServices::PopupManager()) {
        manager->Show(UiManager::WindowType::BloodOffer, UiManager::WindowType::None, 0.0f);
    }
}

}  // namespace Ui::Screens::Menu::Cards

/*
 * Handles a press by asking the popup manager for the special offer popup; without a manager the
 * press does nothing.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/SpecialOfferCard.h"

#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

void SpecialOfferCard::OnOfferCardClicked() {
    if (const auto manager = CardServices::PopupManager()) {
        manager->Show(UiManager::WindowType::SpecialX2Offer, UiManager::WindowType::None, 0.0f);
    }
}

}  // namespace Ui::Screens::Menu::Cards

/*
 * Opens the subscription popup from a card button, using the popup manager's shared white
 * transition screen. The listener lives from Create to Drop, and the flag in Drop makes a repeated
 * call harmless.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/PremiumOfferCard.h"

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"
#include "game/Scripts/Ui/Transitions/WhiteBackTransitionScreen.h"

namespace Ui::Screens::Menu::Cards {

using UiManager::WindowType;

void PremiumOfferCard::Create() {
    AnimatedCard::Create();
    offerButton = Listen(OfferCardButtonKey, &PremiumOfferCard::OnOfferClicked);
}

void PremiumOfferCard::Drop() {
    if (premiumDropped) {
        return;
    }
    premiumDropped = true;
    Unlisten(offerButton, &PremiumOfferCard::OnOfferClicked);
    AnimatedCard::Drop();
}

void PremiumOfferCard::OnOfferClicked() {
    const auto manager = CardServices::PopupManager();
    if (!manager) {
        return;
    }
    const auto transition = manager->GetTransitionScreen(WindowType::WhiteTransition);
    if (const auto white =
            std::dynamic_pointer_cast<Ui::Transitions::WhiteBackTransitionScreen>(transition)) {
        // Timings are set before the transition is used below. A screen of another type, or none,
        // skips this step and is still passed on as it is.
        white->Setup(0.0f, 0.5f, 0.0f);
    }
    if (const auto subscription = manager->Get(WindowType::Subscription)) {
        manager->ShowPopupWithTransition(subscription, transition, 0.0f);
    }
}

}  // namespace Ui::Screens::Menu::Cards

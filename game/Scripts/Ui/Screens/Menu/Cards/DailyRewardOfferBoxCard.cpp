/*
 * Forwards a press on the box to the action its owner has set, and does nothing while that action
 * is empty.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/DailyRewardOfferBoxCard.h"

namespace Ui::Screens::Menu::Cards {

void DailyRewardOfferBoxCard::Create() {
    AnimatedCard::Create();
    offerButton = Listen(OfferCardButtonKey, &DailyRewardOfferBoxCard::OnOfferClicked);
}

void DailyRewardOfferBoxCard::Drop() {
    // A repeated Drop stops here, so the listener and the base are released once.
    if (boxDropped) {
        return;
    }
    boxDropped = true;
    Unlisten(offerButton, &DailyRewardOfferBoxCard::OnOfferClicked);
    AnimatedCard::Drop();
}

void DailyRewardOfferBoxCard::OnOfferClicked() {
    if (onClaimedAction) {
        onClaimedAction();
    }
}

}  // namespace Ui::Screens::Menu::Cards

/*
 * Leads from the buy button to the subscription window and reports the weapon as obtained when the
 * activation message arrives. The weapon model decides the locked look, while the subscription
 * model only delivers that message. Listening starts at the first press of the buy button, not in
 * Create, and ends in Drop, so an activation before any press brings no report from this card.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardPremium.h"

#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponRealCurrency.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Game::BusinessLogic::Base::Entities;

WeaponCardPremium::WeaponCardPremium(engine::GameObject* templateObject, engine::RectTransform* parent,
                                     UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponCardPremium::Create() {
    weaponModel = std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponRealCurrency>(
        Ui::Popups::OfferPopups::OfferWeapons::InCollection(Entities::RealCurrencyWeapons, weaponId));
    if (const auto context = CardServices::Context()) {
        subscriptionModel =
            context->GetChild<Game::BusinessLogic::Models::SubscriptionModel>(Entities::Subscription);
    }
    WeaponCardBase::Create();
    buyButton = Listen(BuyButtonKey, &WeaponCardPremium::OnBuyClicked);
    UpdateCardView();
}

void WeaponCardPremium::Drop() {
    if (premiumDropped) {
        return;
    }
    premiumDropped = true;
    Unlisten(buyButton, &WeaponCardPremium::OnBuyClicked);
    // The subscription is still null if the buy button was never pressed, and then there is
    // nothing to detach.
    if (subscriptionModel && subscription) {
        subscriptionModel->Detach(subscription);
        subscription.reset();
    }
    WeaponCardBase::Drop();
}

void WeaponCardPremium::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    ApplyRouteView(weaponModel && weaponModel->Check(), {BuyButtonKey}, true);
}

void WeaponCardPremium::OnBuyClicked() {
    // Attached before the window is shown, so the card is already listening when an activation
    // comes. Further presses keep the same subscription; a second one would run the handler twice
    // for one message.
    if (subscriptionModel && !subscription) {
        subscription = subscriptionModel->Attach<Activated>({this, &WeaponCardPremium::OnSubscribedPremium});
    }
    if (const auto manager = CardServices::PopupManager()) {
        manager->Show(UiManager::WindowType::Subscription, UiManager::WindowType::None, 0.0f);
    }
}

void WeaponCardPremium::OnSubscribedPremium(const std::shared_ptr<Activated>&) {
    // ReportBuy clears the action after a success, so a later activation stops here with no
    // refresh and no second report.
    if (!buyClickAction) {
        return;
    }
    UpdateCardView();
    ReportBuy(true);
}

}  // namespace Ui::Screens::Menu::Cards

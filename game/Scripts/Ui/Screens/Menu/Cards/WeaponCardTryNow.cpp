/*
 * Sells a weapon through the store and switches between two complete views inside one card.
 * Create() fills the bought view from the unbought one and asks the store for the price. A press
 * only starts the purchase; the answer comes back through a callback, and OnPurchased() plays the
 * effect and refreshes the view later. The card does not mark the weapon as owned itself: each
 * refresh reads that from the model.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardTryNow.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponRealCurrency.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Timer;
using Ui::Popups::OfferPopups::OfferStore;

WeaponCardTryNow::WeaponCardTryNow(engine::GameObject* templateObject, engine::RectTransform* parent,
                                   UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponCardTryNow::Create() {
    weaponModel = std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponRealCurrency>(
        Ui::Popups::OfferPopups::OfferWeapons::InCollection(
            Game::BusinessLogic::Base::Entities::RealCurrencyWeapons, weaponId));
    WeaponCardBase::Create();
    auto* picture = ElementComponent<engine::Image>(DescriptionImageKey);
    auto* boughtPicture = ElementComponent<engine::Image>(BoughtDescriptionImageKey);
    // The bought view has its own picture and title elements, so they copy what the card holds
    // after the base Create(). A template without them is left alone.
    if (picture != nullptr && boughtPicture != nullptr) {
        boughtPicture->SetSprite(picture->GetSprite());
    }
    auto* title = ElementComponent<engine::Text>(TitleTextKey);
    if (title != nullptr) {
        SetElementText(TitleBoughtTextKey, title->GetText());
    }
    // The price is asked for only while there is something to sell; an owned weapon or a null
    // model leaves the price text as it was.
    if (weaponModel && !weaponModel->Check()) {
        SetElementText(PriceTextKey, OfferStore::Current().GetPrice(weaponModel->PurchaseId()));
    }
    buyButton = Listen(BuyButtonKey, &WeaponCardTryNow::OnBuyClicked);
    UpdateCardView();
}

void WeaponCardTryNow::Drop() {
    if (tryDropped) {
        return;
    }
    tryDropped = true;
    Unlisten(buyButton, &WeaponCardTryNow::OnBuyClicked);
    WeaponCardBase::Drop();
}

void WeaponCardTryNow::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    const bool bought = weaponModel && weaponModel->Check();
    SetElementActive(UnboughtViewKey, !bought);
    SetElementActive(BoughtViewKey, bought);
    SetElementActive(FavoritePanelKey, bought);
    SetElementActive(WeaponChooseCardButtonKey, true);
}

void WeaponCardTryNow::OnBuyClicked() {
    if (!buyClickAction || !weaponModel) {
        return;
    }
    // The store may answer after the card is gone, and the lambda's raw pointer does not keep it
    // alive. The weak pointer is therefore locked before a member is touched, and the lock holds
    // the card during the call. IsCardDropped() covers a card that still exists but has been torn
    // down.
    const std::weak_ptr<UiManager::EffectGuiBehaviour> self = weak_from_this();
    OfferStore::Current().PurchaseItem(weaponModel->PurchaseId(),
                                       engine::Delegate<void(bool)>([self, this](bool ok) {
                                           const auto alive = self.lock();
                                           if (alive && !IsCardDropped()) {
                                               OnPurchased(ok);
                                           }
                                       }));
}

void WeaponCardTryNow::OnPurchased(bool success) {
    // A failed or cancelled purchase changes nothing, so the button can be pressed again.
    if (!success) {
        return;
    }
    SpawnEffect(templatesDataComponent, EffectTemplate);
    PlayUiSound("UI/small_prize");
    // The unbought view stays up for 1.3 s while the effect plays; only then does the refresh swap
    // the views.
    Timer::Create(DelayBuy, Timer::Action([this] { UpdateCardView(); }), this, true);
}

}  // namespace Ui::Screens::Menu::Cards

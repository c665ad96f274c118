/*
 * Sells a weapon for in-game currency, with one flow for both currencies: isHard only picks the
 * effect and the mini bank. OnBuyClicked() takes the weapon through the model or, failing that,
 * offers the mini bank popup. The model's buy message refreshes the card as well, and Drop() has
 * to release the button and the subscription that Create() set up.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSoftCoin.h"

#include <string>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardHardCoin.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Timer;
using UiManager::WindowType;

WeaponCardSoftCoin::WeaponCardSoftCoin(engine::GameObject* templateObject, engine::RectTransform* parent,
                                       UiManager::WindowType type)
    : WeaponCardSoftCoin(templateObject, parent, type, false) {}

// Lets a derived card reuse the whole flow with the hard-currency effect and mini bank.
WeaponCardSoftCoin::WeaponCardSoftCoin(engine::GameObject* templateObject, engine::RectTransform* parent,
                                       UiManager::WindowType type, bool hard)
    : WeaponCardBase(templateObject, parent, type), isHard(hard) {}

void WeaponCardSoftCoin::Create() {
    weaponModel = Ui::Popups::OfferPopups::OfferWeapons::InCollection(
        Game::BusinessLogic::Base::Entities::CurrencyWeapons, weaponId);
    WeaponCardBase::Create();
    SetElementText(PriceTextKey, std::to_string(Cost()));
    buyButton = Listen(BuyButtonKey, &WeaponCardSoftCoin::OnBuyClicked);
    if (weaponModel) {
        buySubscription = weaponModel->Attach<BuyMessage>({this, &WeaponCardSoftCoin::OnWeaponTaken});
    }
    UpdateCardView();
}

void WeaponCardSoftCoin::Drop() {
    if (softDropped) {
        return;
    }
    // Set before the teardown, so a second Drop() neither detaches again nor reaches the base
    // again.
    softDropped = true;
    Unlisten(buyButton, &WeaponCardSoftCoin::OnBuyClicked);
    if (weaponModel && buySubscription) {
        weaponModel->Detach(buySubscription);
        buySubscription.reset();
    }
    WeaponCardBase::Drop();
}

void WeaponCardSoftCoin::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    ApplyRouteView(weaponModel && weaponModel->Check(), {BuyButtonKey}, true);
}

void WeaponCardSoftCoin::OnBuyClicked() {
    // Nothing once the action is cleared, nor for a weapon already taken (a second press during the
    // delay after a buy).
    if (!buyClickAction || (weaponModel && weaponModel->Check())) {
        return;
    }
    // TryTake() decides the outcome: on true the card turns to its owned look at once, while a
    // null model goes down the same path as a refused buy.
    if (weaponModel && weaponModel->TryTake()) {
        UpdateCardView();
        SpawnEffect(templatesDataComponent,
                    isHard ? WeaponCardHardCoin::EffectTemplate : WeaponCardSoftCoin::EffectTemplate);
        PlayUiSound("UI/coins_many");
        // The report waits DelayBuy, one second, so the effect and sound are under way before the
        // listener reacts.
        Timer::Create(DelayBuy, Timer::Action([this] { ReportBuy(true); }), this, true);
        return;
    }
    // Reported ahead of the popup lookups, so the failed attempt is passed on even when no popup
    // can be shown.
    ReportBuy(false);
    const auto manager = CardServices::PopupManager();
    if (!manager) {
        return;
    }
    const auto miniBank =
        manager->Get(isHard ? WindowType::GemsMiniBankOffer : WindowType::CoinsMiniBankOffer);
    if (!miniBank) {
        return;
    }
    CardServices::Current().SetupMiniBank(*miniBank, Config());
    manager->ShowPopup(miniBank, WindowType::None, 0.0f);
}

}  // namespace Ui::Screens::Menu::Cards

/*
 * Fills a currency pack's card once, at Create, from BankItemData, and later changes only its
 * sticker. Setup has to run before Create, because the texts, the price and the choice of event
 * are all read there. The buy press and the sticker are not linked directly: the press goes to
 * OfferStore, and the card reacts to the bought event of its currency.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/BankCurrencyCard.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Common::Events::CommonEvents;

BankCurrencyCard::BankCurrencyCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                                   UiManager::WindowType type)
    : AnimatedCard(templateObject, parent, type) {}

void BankCurrencyCard::Create() {
    AnimatedCard::Create();
    // Drop picks the event by isSoft again, so the flag must not change in between, or the detach
    // would go to the other currency's event.
    Basement::GEvent::Attach(isSoft ? CommonEvents::softCurrencyBought : CommonEvents::hardCurrencyBought,
                             {this, &BankCurrencyCard::OnCurrencyBought}, this);
    std::string title = BankItemData.name;
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetElementText(TitleTextKey, title);
    SetElementText(PriceTextKey,
                   Ui::Popups::OfferPopups::OfferStore::Current().GetPrice(BankItemData.purchaseId));
    BuyButton = Listen(BuyButtonKey, &BankCurrencyCard::OnBuyClicked);
    SetElementActive(HotImageKey, BankItemData.isHot);
    // Stays false when the context or the purchases model is missing, so the bonus is then shown
    // as for a player who has bought nothing.
    bool bought = false;
    if (const auto context = CardServices::Context()) {
        if (const auto purchases = context->GetChild<Game::BusinessLogic::Models::PurchasesModel>(
                Game::BusinessLogic::Base::Entities::Purchases)) {
            bought = isSoft ? purchases->IsSoftBought() : purchases->IsHardBought();
        }
    }
    // With reward 100 and firstPurchaseReward 50, a first-time buyer sees "100+50"; after any
    // purchase of this currency, or with a bonus of 0, the card shows "100".
    giveDoubleReward = !bought && BankItemData.firstPurchaseReward > 0;
    if (giveDoubleReward) {
        SetElementActive(BigStickerImageKey, true);
        SetElementActive(SmallStickerImageKey, false);
        SetElementText(FirstPurchaseRewardTextKey, std::to_string(BankItemData.reward) + "+" +
                                                       std::to_string(BankItemData.firstPurchaseReward));
    } else {
        ShowSmallSticker();
    }
    // A tag "pack" switches on the element "_pack". No other picture is switched off here, so the
    // template must keep them hidden.
    SetElementActive("_" + BankItemData.tag, true);
}

// Needs its own flag, since the base class sets its flag only once AnimatedCard::Drop is reached.
void BankCurrencyCard::Drop() {
    if (bankDropped) {
        return;
    }
    bankDropped = true;
    Unlisten(BuyButton, &BankCurrencyCard::OnBuyClicked);
    Basement::GEvent::Detach(isSoft ? CommonEvents::softCurrencyBought : CommonEvents::hardCurrencyBought,
                             {this, &BankCurrencyCard::OnCurrencyBought});
    AnimatedCard::Drop();
}

void BankCurrencyCard::ShowSmallSticker() const {
    SetElementActive(BigStickerImageKey, false);
    SetElementActive(SmallStickerImageKey, true);
    SetElementText(RewardTextKey, std::to_string(BankItemData.reward));
}

void BankCurrencyCard::OnBuyClicked() {
    Ui::Popups::OfferPopups::OfferStore::Current().PurchaseItem(BankItemData.purchaseId, [](bool) {});
}

// giveDoubleReward keeps the choice made at Create, so further events simply set the same small
// sticker again.
void BankCurrencyCard::OnCurrencyBought(const std::any&) {
    if (giveDoubleReward) {
        ShowSmallSticker();
    }
}

}  // namespace Ui::Screens::Menu::Cards

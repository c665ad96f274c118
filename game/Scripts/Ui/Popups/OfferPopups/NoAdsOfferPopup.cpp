/*
 * Shows the amounts and price of the no-adverts offer and sells it through the store. Create loads
 * the configuration and fills the texts; applying starts the base class's Purchase, which calls
 * OnSuccess on success, and that closes the popup. Without a configuration the popup still opens,
 * but applying only plays the click.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/NoAdsOfferPopup.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::OfferPopups {

using Game::BusinessLogic::Models::OfferType;
using UiManager::WindowType;

NoAdsOfferPopup::NoAdsOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::NoAdsOffer) {}

void NoAdsOfferPopup::Create() {
    OfferPopup::Create();
    config = OfferConfigLookup::Get<Game::BusinessLogic::Descriptions::OfferDescriptions::NoAdsOfferConfig>(
        OfferType::NoAds);
    if (!config) {
        engine::Log::Error("[NoAdsOfferPopup] no NoAds configuration");
        return;
    }
    // The template's texts are format strings; they are filled once, with the first packs' amounts.
    const int coins = config->CoinsPackDataList().empty() ? 0 : config->CoinsPackDataList().front().amount;
    // An empty pack list counts as an amount of 0, since front() on an empty list is undefined.
    const int gems = config->GemsPackDataList().empty() ? 0 : config->GemsPackDataList().front().amount;
    if (engine::Text* text = FindText("_CoinsText")) {
        // The template text is kept from the first Create, because SetText below overwrites it; a
        // later Create formats the kept copy instead of an already filled text.
        if (coinsFormat.empty()) {
            coinsFormat = text->GetText();
        }
        text->SetText(engine::Format(coinsFormat, coins));
    }
    if (engine::Text* text = FindText("_GemsText")) {
        if (gemsFormat.empty()) {
            gemsFormat = text->GetText();
        }
        text->SetText(engine::Format(gemsFormat, gems));
    }
    ShowPrice(config->PurchaseId());
}

void NoAdsOfferPopup::OnApplyButtonClicked() {
    OfferPopup::OnApplyButtonClicked();
    if (config) {
        Purchase(config->PurchaseId());
    }
}

void NoAdsOfferPopup::OnSuccess() {
    // Unwires the apply button before hiding, so the offer cannot be bought again while the popup
    // closes.
    OfferPopup::OnSuccess();
    UiPopupServices::HidePopup(WindowType::NoAdsOffer);
}

}  // namespace Ui::Popups::OfferPopups

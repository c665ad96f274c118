/*
 * Pays coins and gems for following a link, without a purchase. Create loads the pack
 * configuration and shows its amounts; applying pays those same amounts, opens the link and closes
 * the popup. Payment does not depend on what happens after the link opens.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/SocialSubscriptionPopup.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::OfferPopups {

using Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;
using Game::BusinessLogic::Models::OfferType;
using Game::BusinessLogic::Models::SimpleResourceType;
using UiManager::WindowType;

SocialSubscriptionPopup::SocialSubscriptionPopup(engine::GameObject* templateObject,
                                                 engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::SocialSubscriptionOffer) {}

void SocialSubscriptionPopup::Create() {
    OfferPopup::Create();
    config = OfferConfigLookup::Get<PackOfferConfig>(OfferType::SocialSubscriptionOffer);
    // Without a configuration the template's own pictures and texts stay, and applying pays
    // nothing.
    if (!config) {
        engine::Log::Error("[SocialSubscriptionPopup] no SocialSubscriptionOffer configuration");
        return;
    }
    if (engine::Image* image = FindImage("_ContentImage1")) {
        image->SetSprite(config->CoinsContentImage().Get());
    }
    if (engine::Image* image = FindImage("_ContentImage2")) {
        image->SetSprite(config->GemsContentImage().Get());
    }
    if (engine::Text* text = FindText("_ContentText1")) {
        text->SetText(engine::Format(config->CoinsContentTitle(), config->CoinsPackData().amount));
    }
    if (engine::Text* text = FindText("_ContentText2")) {
        text->SetText(engine::Format(config->GemsContentTitle(), config->GemsPackData().amount));
    }
}

void SocialSubscriptionPopup::OnApplyButtonClicked() {
    // Unwired first: a second tap while the popup closes must not pay again.
    OfferPopup::OnSuccess();
    const auto currency = Game::GameServices::GameServicesHub::CurrencyService();
    // Both are needed, so either the two currencies are paid or neither is; the link still opens
    // and the popup still closes.
    if (!config || !currency) {
        engine::Log::Error("[SocialSubscriptionPopup] no configuration or currency service: nothing paid");
    } else {
        // Coins go to the Soft balance and gems to the Hard one. AddToken is given a float, which
        // holds whole numbers exactly up to 16,777,216.
        currency->AddToken(static_cast<float>(config->CoinsPackData().amount), SimpleResourceType::Soft);
        currency->AddToken(static_cast<float>(config->GemsPackData().amount), SimpleResourceType::Hard);
    }
    UiPopupServices::OpenLink(storeLink);
    UiPopupServices::PlaySound("UI/button_click");
    UiPopupServices::HidePopup(WindowType::SocialSubscriptionOffer);
}

}  // namespace Ui::Popups::OfferPopups

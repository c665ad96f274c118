/*
 * Sells the x2 offer for real money: Create looks up the offer's configuration and shows the price
 * for its purchase id, the apply button starts a purchase with the same id, and a success hides
 * the window.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/SpecialOfferPopup.h"

#include "engine/base/Log.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::OfferPopups {

using Game::BusinessLogic::Models::OfferType;
using UiManager::WindowType;

SpecialOfferPopup::SpecialOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::SpecialX2Offer) {}

void SpecialOfferPopup::Create() {
    OfferPopup::Create();
    config = OfferConfigLookup::Get<Game::BusinessLogic::Descriptions::OfferDescriptions::SpecialOfferConfig>(
        OfferType::SpecialOffer);
    if (!config) {
        engine::Log::Error("[SpecialOfferPopup] no SpecialOffer configuration");
        return;
    }
    ShowPrice(config->PurchaseId());
}

void SpecialOfferPopup::OnApplyButtonClicked() {
    OfferPopup::OnApplyButtonClicked();
    // When Create found no configuration there is no purchase id, so only the base handler runs
    // and nothing is bought.
    if (config) {
        Purchase(config->PurchaseId());
    }
}

void SpecialOfferPopup::OnSuccess() {
    OfferPopup::OnSuccess();
    UiPopupServices::HidePopup(WindowType::SpecialX2Offer);
}

}  // namespace Ui::Popups::OfferPopups

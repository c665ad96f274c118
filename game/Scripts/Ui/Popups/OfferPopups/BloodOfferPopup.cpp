/*
 * Sells the blood offer: Create looks up its configuration and shows the price, the apply button
 * starts a purchase with the same id, and success closes the popup.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/BloodOfferPopup.h"

#include "engine/base/Log.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::OfferPopups {

using Game::BusinessLogic::Models::OfferType;
using UiManager::WindowType;

BloodOfferPopup::BloodOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::BloodOffer) {}

void BloodOfferPopup::Create() {
    OfferPopup::Create();
    config = OfferConfigLookup::Get<Game::BusinessLogic::Descriptions::OfferDescriptions::BloodOfferConfig>(
        OfferType::BloodOffer);
    // The popup still opens without a configuration, but this class then shows no price, and a tap
    // on apply starts no purchase here.
    if (!config) {
        engine::Log::Error("[BloodOfferPopup] no BloodOffer configuration");
        return;
    }
    ShowPrice(config->PurchaseId());
}

void BloodOfferPopup::OnApplyButtonClicked() {
    OfferPopup::OnApplyButtonClicked();
    if (config) {
        Purchase(config->PurchaseId());
    }
}

void BloodOfferPopup::OnSuccess() {
    OfferPopup::OnSuccess();
    UiPopupServices::HidePopup(WindowType::BloodOffer);
}

}  // namespace Ui::Popups::OfferPopups

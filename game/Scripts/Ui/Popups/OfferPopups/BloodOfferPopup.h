/*
 * Declares an offer popup tied to one configuration, which supplies the purchase id for both the
 * price and the purchase.
 */
#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/BloodOfferConfig.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// The blood effect for real money.
class BloodOfferPopup : public OfferPopup {
public:
    BloodOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Create() override;
    void OnApplyButtonClicked() override;
    void OnSuccess() override;

private:
    // Null before Create, and afterwards too if the lookup finds nothing, so test it before use.
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::BloodOfferConfig> config;
};

}  // namespace Ui::Popups::OfferPopups

/*
 * Declares a popup that keeps one configuration between showing a price and buying: Create fills
 * it and the apply handler reads it, so Create has to run before the button can buy.
 */
#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SpecialOfferConfig.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// The special x2 offer for real money.
class SpecialOfferPopup : public OfferPopup {
public:
    SpecialOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Create() override;
    void OnApplyButtonClicked() override;
    void OnSuccess() override;

private:
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::SpecialOfferConfig> config;
};

}  // namespace Ui::Popups::OfferPopups

#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/NoAdsOfferConfig.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// No adverts for real money, with the coins and gems that come with it.
class NoAdsOfferPopup : public OfferPopup {
public:
    NoAdsOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Create() override;
    void OnApplyButtonClicked() override;
    void OnSuccess() override;

private:
    std::string coinsFormat;
    std::string gemsFormat;
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::NoAdsOfferConfig> config;
};

}  // namespace Ui::Popups::OfferPopups

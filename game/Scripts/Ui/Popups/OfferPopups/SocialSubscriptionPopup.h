#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// Coins and gems for following the promoted application: applying pays them and opens its store
// page.
class SocialSubscriptionPopup : public OfferPopup {
public:
    // The promoted application's store page.
    static inline const char* PromotedApplicationLink =
        "https://store.vellinquarb.invalid/apps/details?id=com.vellinquarb.tobblefriends";

    SocialSubscriptionPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Create() override;
    void OnApplyButtonClicked() override;

private:
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig> config;
    std::string storeLink = PromotedApplicationLink;
};

}  // namespace Ui::Popups::OfferPopups

#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// A free weapon for visiting the promoted social page: applying grants the pack's first weapon,
// reports the visit and opens the page; closing reports a skipped visit.
class GetFreeWeaponInstagramPopup : public OfferPopup {
public:
    GetFreeWeaponInstagramPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Create() override;
    void OnApplyButtonClicked() override;
    void OnCloseButtonClicked() override;

    const std::string& PromoLink() const { return promoLink; }

private:
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig> config;
    std::string promoLink;
};

}  // namespace Ui::Popups::OfferPopups

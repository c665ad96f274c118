#pragma once

#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// The notice that there is no internet connection; its button only clicks, the close button and
// the background close it.
class NoInternetPopup : public OfferPopup {
public:
    NoInternetPopup(engine::GameObject* templateObject, engine::RectTransform* parent);
};

}  // namespace Ui::Popups::OfferPopups

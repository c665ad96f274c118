/*
 * Binds the shared offer popup behaviour to the no-internet window type, which is also the type
 * its close button hides.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/NoInternetPopup.h"

namespace Ui::Popups::OfferPopups {

NoInternetPopup::NoInternetPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, UiManager::WindowType::NoInternetPopup) {}

}  // namespace Ui::Popups::OfferPopups

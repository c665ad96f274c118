/*
 * Supplies the popup's Ultimate elements to the inherited banner animation.
 */
#include "game/Scripts/Ui/Popups/Ko/UltimateKoPopupAnimation.h"

#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"

namespace Ui::Popups::Ko {

ExtremeKoPopupAnimation::Parts UltimateKoPopupAnimation::ReadParts(const KoPopup& popup) const {
    // The list is positional, so its order must match Parts; swapped images would still compile.
    return {popup.UltimateKoRoot,      popup.UltimateKoImage,          popup.UltimateKoAdditiveImage,
            popup.UltimateKoBlurImage, popup.UltimateKoHighlightImage, popup.UltimateStripeEffectObject};
}

}  // namespace Ui::Popups::Ko

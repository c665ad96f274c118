/*
 * Forwards pointer clicks to the stored callback, if one is set.
 */
#include "engine/platform_ui/AdClickArea.h"

namespace engine {

void AdClickArea::OnPointerClick(PointerEventData& /*eventData*/) {
    if (_clicked) {
        _clicked();
    }
}

}  // namespace engine

/*
 * Runs the drop handlers on an explicit Drop or on destruction, with the list emptied after each
 * run.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Basement::ZuvekFramework::AppEngine {

DroppableItemBase::~DroppableItemBase() {
    _dropped = true;
    CallDropHandlers();
}

void DroppableItemBase::Drop() {
    if (_dropped) {
        return;
    }
    // Set before the handlers run, so a handler that calls Drop again returns at once.
    _dropped = true;
    CallDropHandlers();
}

bool DroppableItemBase::Reuse() {
    if (!_dropped) {
        return false;
    }
    _dropped = false;
    return true;
}

void DroppableItemBase::CallDropHandlers() {
    _onDrop.RaiseAndClear(this);
}

}  // namespace Basement::ZuvekFramework::AppEngine

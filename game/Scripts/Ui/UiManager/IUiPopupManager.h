#pragma once

#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// Shows popups over the screens, at most one per type.
class IUiPopupManager {
public:
    virtual ~IUiPopupManager() = default;

    // Creates the popup of the type and schedules its appearance after the delay (no transition
    // screen when transition is None).
    virtual void Show(WindowType windowType, WindowType transition, float transitionDelay) = 0;
};

}  // namespace Ui::UiManager

#pragma once

#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// Shows one screen at a time.
class IUiScreenManager {
public:
    virtual ~IUiScreenManager() = default;

    // The window type of the active screen; None when no screen is active.
    virtual WindowType ActiveScreenType() const = 0;
};

}  // namespace Ui::UiManager

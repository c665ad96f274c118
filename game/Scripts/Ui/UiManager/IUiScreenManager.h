#pragma once

#include <memory>

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// Shows one screen at a time.
class IUiScreenManager {
public:
    virtual ~IUiScreenManager() = default;

    // The window type of the active screen; None when no screen is active.
    virtual WindowType ActiveScreenType() const = 0;
    // Shows the screen of the type (hiding the previous one) and returns it; the body shows nothing,
    // for managers that only report.
    virtual std::shared_ptr<EffectGuiBehaviour> Show(WindowType /*windowType*/, WindowType /*transition*/,
                                                     float /*transitionDelay*/) {
        return nullptr;
    }
};

}  // namespace Ui::UiManager

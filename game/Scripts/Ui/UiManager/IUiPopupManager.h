#pragma once

#include <memory>

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// Shows popups over the screens, at most one per type.
class IUiPopupManager {
public:
    virtual ~IUiPopupManager() = default;

    // Creates the popup of the type, records it as active and schedules its appearance after the
    // delay (no transition screen when transition is None).
    virtual void Show(WindowType windowType, WindowType transition, float transitionDelay) = 0;
    // Hides the active popup of the type when it is visible (nothing from managers that only show).
    virtual void Hide(WindowType /*windowType*/) {}
    // The active popup of the type; nullptr when none is active (the body answers none, for
    // managers that only show).
    virtual std::shared_ptr<EffectGuiBehaviour> TryGetActivePopup(WindowType /*windowType*/) const {
        return nullptr;
    }
    // The popup of the type, made but not shown (none from managers that only show).
    virtual std::shared_ptr<EffectGuiBehaviour> Get(WindowType /*windowType*/) { return nullptr; }
    // Shows a popup made by Get, recorded as active under its type (Show with an instance; its own
    // name so that managers overriding one form do not hide the other).
    virtual void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& /*popup*/, WindowType /*transition*/,
                           float /*transitionDelay*/) {}
};

}  // namespace Ui::UiManager

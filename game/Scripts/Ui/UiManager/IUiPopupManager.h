#pragma once

#include <memory>

#include "game/Scripts/Ui/Transitions/TransitionScreen.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// Shows popups over the screens, at most one per type. Every form with a transition type builds it
// with GetTransitionScreen (None: no transition); the forms with a transition object take one built
// and configured by the caller. A popup closes itself through Hide of its own type.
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
    template <class T>
    bool TryGetActivePopup(WindowType windowType, std::shared_ptr<T>& popup) const {
        popup = std::dynamic_pointer_cast<T>(TryGetActivePopup(windowType));
        return popup != nullptr;
    }
    // The popup of the type, made but not shown (none from managers that only show).
    virtual std::shared_ptr<EffectGuiBehaviour> Get(WindowType /*windowType*/) { return nullptr; }
    template <class T>
    std::shared_ptr<T> Get(WindowType windowType) {
        return std::dynamic_pointer_cast<T>(Get(windowType));
    }
    // Shows a popup made by Get, recorded as active under its type (Show with an instance; its own
    // name so that managers overriding one form do not hide the other).
    virtual void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& /*popup*/, WindowType /*transition*/,
                           float /*transitionDelay*/) {}
    // ShowPopup with a configured transition (none: no transition).
    virtual void ShowPopupWithTransition(const std::shared_ptr<EffectGuiBehaviour>& /*popup*/,
                                         const std::shared_ptr<Transitions::TransitionScreen>& /*transition*/,
                                         float /*transitionDelay*/) {}
    // A new transition of the type (WhiteTransition or BearTransition), not yet created.
    virtual std::shared_ptr<Transitions::TransitionScreen> GetTransitionScreen(
        WindowType /*transitionType*/) {
        return nullptr;
    }
    // The number of registered popups.
    virtual int CountOfActivePopups() const { return 0; }
    // Hides every registered popup (one opening is hidden once it becomes Visible).
    virtual void HideAllActivePopups() {}
};

}  // namespace Ui::UiManager

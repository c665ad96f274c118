#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "game/Scripts/Ui/Transitions/TransitionScreen.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// Shows one screen at a time; replaced screens are kept for reuse. A screen closes only by showing
// another one. Every form with a transition type builds it with GetTransitionScreen (None: no
// transition); the forms with a transition object take one built and configured by the caller.
class IUiScreenManager {
public:
    virtual ~IUiScreenManager() = default;

    // The window type of the active screen; None when no screen is active.
    virtual WindowType ActiveScreenType() const = 0;
    // Shows the screen of the type (replacing the active one) and answers it as it stands after the
    // call: nothing when a show of the type is pending, or when the screen was already shown inside
    // the call. The body shows nothing, for managers that only report.
    virtual std::shared_ptr<EffectGuiBehaviour> Show(WindowType /*windowType*/, WindowType /*transition*/,
                                                     float /*transitionDelay*/) {
        return nullptr;
    }

    // Raised with the type of each screen as it is shown.
    virtual engine::Event<WindowType>* ScreenChanged() { return nullptr; }
    virtual std::shared_ptr<EffectGuiBehaviour> ActiveScreen() const { return nullptr; }
    virtual std::shared_ptr<EffectGuiBehaviour> PreviousScreen() const { return nullptr; }
    // The kept screen of the type (taken out of the kept ones), else a new one.
    virtual std::shared_ptr<EffectGuiBehaviour> Get(WindowType /*windowType*/) { return nullptr; }
    template <class T>
    std::shared_ptr<T> Get(WindowType windowType) {
        return std::dynamic_pointer_cast<T>(Get(windowType));
    }
    // Shows a screen made by Get (the active one is hidden only when Visible, else left as it is).
    virtual std::shared_ptr<EffectGuiBehaviour> ShowScreen(
        const std::shared_ptr<EffectGuiBehaviour>& /*screen*/,
        const std::shared_ptr<Transitions::TransitionScreen>& /*transition*/, float /*transitionDelay*/) {
        return nullptr;
    }
    // Show by type with a configured transition.
    virtual std::shared_ptr<EffectGuiBehaviour> ShowWithTransition(
        WindowType /*windowType*/, const std::shared_ptr<Transitions::TransitionScreen>& /*transition*/,
        float /*transitionDelay*/) {
        return nullptr;
    }
    // Shows the kept screen of the previous screen's type; nothing without a previous screen.
    virtual std::shared_ptr<EffectGuiBehaviour> ShowPreviousScreen(
        const std::shared_ptr<Transitions::TransitionScreen>& /*transition*/, float /*transitionDelay*/) {
        return nullptr;
    }
    // Keeps the active screen as the previous one and hides it (deactivated, not dropped).
    virtual void HideActiveScreen() {}
    // A new transition of the type (WhiteTransition or BearTransition), not yet created.
    virtual std::shared_ptr<Transitions::TransitionScreen> GetTransitionScreen(
        WindowType /*transitionType*/) {
        return nullptr;
    }
};

}  // namespace Ui::UiManager

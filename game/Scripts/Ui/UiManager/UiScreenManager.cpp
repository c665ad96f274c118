/*
 * Drives the switch from one full screen to the next. A request takes a screen from the kept ones
 * or has ScreenMap build it, stores it as newScreen, then hides the active screen while listening
 * to its state. The old screen's state change completes the switch: OnStateChanged takes newScreen
 * and hands it to Display. State changes can arrive inside the Hide call, so fields are set before
 * the calls that may read or replace them.
 */
#include "game/Scripts/Ui/UiManager/UiScreenManager.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"
#include "game/Scripts/Ui/UiManager/TransitionSwitch.h"

namespace Ui::UiManager {

using Modules::General::Abstraction::AdModule;

UiScreenManager::UiScreenManager(std::shared_ptr<const UiScreensContainer> container)
    : uiScreensContainer(std::move(container)) {}

UiScreenManager::~UiScreenManager() {
    // The handler is bound to this, so a watched screen that outlives the manager would otherwise
    // call into a destroyed object.
    Unwatch();
}

WindowType UiScreenManager::ActiveScreenType() const {
    return activeScreen ? activeScreen->Type() : WindowType::None;
}

std::shared_ptr<EffectGuiBehaviour> UiScreenManager::Get(WindowType windowType) {
    // Taking a kept screen removes it from the map, so the caller becomes responsible for showing
    // it. ScreenMap is asked only when nothing of the type is kept.
    if (const auto kept = inactiveScreens.find(windowType); kept != inactiveScreens.end()) {
        auto screen = kept->second;
        inactiveScreens.erase(kept);
        return screen;
    }
    return ScreenMap::GetScreen(windowType, uiScreensContainer.get());
}

std::shared_ptr<EffectGuiBehaviour> UiScreenManager::Show(WindowType windowType, WindowType transition,
                                                          float transitionDelay) {
    return ShowWithTransition(windowType,
                              transition == WindowType::None ? nullptr : GetTransitionScreen(transition),
                              transitionDelay);
}

std::shared_ptr<EffectGuiBehaviour> UiScreenManager::ShowWithTransition(
    WindowType windowType, const std::shared_ptr<Transitions::TransitionScreen>& transition,
    float /*transitionDelay*/) {
    if (newScreen && newScreen->Type() == windowType) {
        return nullptr;
    }
    // This applies only with nothing pending: if Menu is pending over MainUi, asking for MainUi
    // passes on and takes its kept instance back.
    if (!newScreen && activeScreen && activeScreen->Type() == windowType) {
        // A second screen of the active type would be kept beside the first and fail later.
        engine::Log::Warning("[UiScreenManager] " + WindowTypeName(windowType) +
                             " is already the active screen");
        return nullptr;
    }
    auto screen = Get(windowType);
    ReplaceActive(screen, false);
    if (transition) {
        Transit(transition);
    }
    return newScreen;
}

std::shared_ptr<EffectGuiBehaviour> UiScreenManager::ShowScreen(
    const std::shared_ptr<EffectGuiBehaviour>& screen,
    const std::shared_ptr<Transitions::TransitionScreen>& transition, float /*transitionDelay*/) {
    if (!screen || (newScreen && newScreen->Type() == screen->Type())) {
        return nullptr;
    }
    // Unlike ShowWithTransition, this hides the active screen only if it is Visible; in any other
    // state the new screen is displayed at once.
    ReplaceActive(screen, true);
    if (transition) {
        Transit(transition);
    }
    return newScreen;
}

std::shared_ptr<EffectGuiBehaviour> UiScreenManager::ShowPreviousScreen(
    const std::shared_ptr<Transitions::TransitionScreen>& transition, float transitionDelay) {
    if (!previousScreen) {
        engine::Log::Warning("[UiScreenManager] there is no previous screen to show");
        return nullptr;
    }
    // Hiding the active screen records it as the previous one, so with visible screens repeated
    // calls alternate: MainUi then Menu gives MainUi, then Menu again.
    return ShowScreen(Get(previousScreen->Type()), transition, transitionDelay);
}

void UiScreenManager::ReplaceActive(const std::shared_ptr<EffectGuiBehaviour>& screen, bool onlyWhenVisible) {
    // A pending screen that is replaced before it was shown goes back to the kept ones.
    if (newScreen && newScreen != screen && newScreen != activeScreen &&
        newScreen->CurrentState() == EffectGUIBehaviourState::Hidden &&
        !inactiveScreens.contains(newScreen->Type())) {
        inactiveScreens.emplace(newScreen->Type(), newScreen);
    }
    // Must be set before the hide, because OnStateChanged may run inside it and displays whatever
    // newScreen holds.
    newScreen = screen;
    const bool hide = activeScreen &&
                      (!onlyWhenVisible || activeScreen->CurrentState() == EffectGUIBehaviourState::Visible);
    if (hide) {
        // Watching starts before hiding so that a screen closing immediately is not missed.
        Watch(activeScreen);
        HideActiveScreen();
    } else {
        // newScreen is not cleared on this path and stays equal to activeScreen, which is why the
        // check above excludes that case from being kept.
        Display(newScreen);
    }
}

void UiScreenManager::HideActiveScreen() {
    if (!activeScreen) {
        return;
    }
    // The local copy keeps the old screen at hand, since Hide may lead to Display, which reassigns
    // activeScreen.
    const auto screen = activeScreen;
    previousScreen = screen;
    if (const auto kept = inactiveScreens.find(screen->Type()); kept == inactiveScreens.end()) {
        // The same instance may already be kept: with MainUi closing for Menu, a request for
        // Roulette hides MainUi a second time. Only a different instance of the type is refused.
        inactiveScreens.emplace(screen->Type(), screen);
    } else if (kept->second != screen) {
        throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                        WindowTypeName(screen->Type()));
    }
    screen->Hide(false, false);
}

void UiScreenManager::Watch(const std::shared_ptr<EffectGuiBehaviour>& oldScreen) {
    Unwatch();
    watched = oldScreen;
    watchHandler = oldScreen->StateChanged().Add(this, &UiScreenManager::OnStateChanged);
}

void UiScreenManager::Unwatch() {
    // The weak reference does not prolong the screen's life; if it is gone, there is no event left
    // to detach from.
    if (const auto old = watched.lock()) {
        old->StateChanged().Remove(watchHandler);
    }
    watched.reset();
    watchHandler = nullptr;
}

void UiScreenManager::OnStateChanged(EffectGUIBehaviourState state) {
    const auto old = watched.lock();
    if (!old) {
        return;
    }
    if (state == EffectGUIBehaviourState::Visible) {
        // The old screen ignored the hide while it was still opening: hide it now it can close.
        old->Hide(false, false);
        return;
    }
    if (state == EffectGUIBehaviourState::Constructed) {
        return;
    }
    // Both the watch and newScreen are cleared before Display, because a ScreenChanged listener
    // may request another screen, and its new watch and pending screen must survive.
    Unwatch();
    if (newScreen) {
        const auto screen = newScreen;
        newScreen = nullptr;
        Display(screen);
    }
}

void UiScreenManager::Display(const std::shared_ptr<EffectGuiBehaviour>& screen) {
    // Set first, so code reached from Create or ScreenChanged already sees this screen as active.
    // The banner request is skipped when no advertising service is registered.
    activeScreen = screen;
    screen->Create();
    if (const auto ads =
            Modules::General::Services::GetService<Modules::General::Abstraction::IAdvertisingManager>()) {
        ads->TryShowAdByModule(AdModule::Banner, "Default", nullptr);
    }
    screenChanged.Invoke(screen->Type());
}

std::shared_ptr<Transitions::TransitionScreen> UiScreenManager::GetTransitionScreen(
    WindowType transitionType) {
    // Yields null when the type's screen is not a transition, and ShowWithTransition then switches
    // without one.
    return std::dynamic_pointer_cast<Transitions::TransitionScreen>(
        ScreenMap::GetScreen(transitionType, uiScreensContainer.get()));
}

void UiScreenManager::Transit(const std::shared_ptr<Transitions::TransitionScreen>& transition) {
    SwitchTransition(transitionScreen, transition);
}

}  // namespace Ui::UiManager

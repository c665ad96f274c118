/*
 * Keeps the popups that are open or about to open in a registry by type, and those it is hiding in
 * a second list. Get builds and registers a popup and listens to its state. The Show methods then
 * take the banner lock and schedule its creation. On hiding, Release removes the entry and returns
 * the lock, and HideAndKeep holds the popup until its closing ends. State events drive the rest: a
 * postponed hide runs on Visible, and a popup that closes by itself is released on Hidden or
 * Destroyed.
 */
#include "game/Scripts/Ui/UiManager/UiPopupManager.h"

#include <algorithm>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/TransitionSwitch.h"

namespace Ui::UiManager {

using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::Timer;
using Modules::General::Abstraction::AdModule;

namespace {

std::shared_ptr<Modules::General::Abstraction::IAdvertisingManager> Ads() {
    return Modules::General::Services::GetService<Modules::General::Abstraction::IAdvertisingManager>();
}

}  // namespace

UiPopupManager::UiPopupManager(std::shared_ptr<const UiPopupsContainer> container)
    : uiPopupsContainer(std::move(container)) {}

UiPopupManager::~UiPopupManager() {
    // The handlers capture this manager, and a popup held elsewhere can outlive it, so they are
    // removed before the members go.
    for (auto& [type, entry] : activePopups) {
        entry.popup->StateChanged().Remove(entry.handler);
    }
    for (Closing& closing : closingPopups) {
        closing.popup->StateChanged().Remove(closing.handler);
    }
    // Cancels the pending creations.
    Drop();
}

std::shared_ptr<EffectGuiBehaviour> UiPopupManager::Get(WindowType windowType) {
    if (activePopups.contains(windowType)) {
        throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                        WindowTypeName(windowType));
    }
    auto popup = PopupMap::GetPopup(windowType, uiPopupsContainer.get());
    // Nothing is registered for a null popup, and ShowPopupWithTransition later ignores it.
    if (!popup) {
        return nullptr;
    }
    Entry entry;
    entry.popup = popup;
    // The handler captures a plain pointer, because a shared one would make the popup own itself
    // through its own event. The pointer serves only to check that the entry still holds this very
    // popup, not a later one of the same type.
    EffectGuiBehaviour* raw = popup.get();
    entry.handler = popup->StateChanged().Add([this, windowType, raw](EffectGUIBehaviourState state) {
        const auto found = activePopups.find(windowType);
        if (found != activePopups.end() && found->second.popup.get() == raw) {
            OnPopupState(windowType, state);
        }
    });
    activePopups.emplace(windowType, std::move(entry));
    return popup;
}

void UiPopupManager::Show(WindowType windowType, WindowType transition, float transitionDelay) {
    ShowPopup(Get(windowType), transition, transitionDelay);
}

void UiPopupManager::ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType transition,
                               float transitionDelay) {
    // The transition is null for None, and also when the type's popup is not a TransitionScreen.
    // The popup is then shown without one.
    ShowPopupWithTransition(popup, transition == WindowType::None ? nullptr : GetTransitionScreen(transition),
                            transitionDelay);
}

void UiPopupManager::ShowPopupWithTransition(const std::shared_ptr<EffectGuiBehaviour>& popup,
                                             const std::shared_ptr<Transitions::TransitionScreen>& transition,
                                             float transitionDelay) {
    if (!popup) {
        return;
    }
    const WindowType type = popup->Type();
    const auto found = activePopups.find(type);
    // Refuses a popup that was already released, as well as one built elsewhere, since neither has
    // an entry to carry the lock.
    if (found == activePopups.end() || found->second.popup != popup) {
        throw engine::ArgumentException("The popup " + WindowTypeName(type) +
                                        " was not made by Get of this manager");
    }
    // The flag keeps it to one lock per entry: showing the same popup twice locks once, and
    // Release unlocks once.
    if (type != WindowType::BloodEffect && !found->second.locked) {
        found->second.locked = true;
        if (const auto ads = Ads()) {
            ads->LockAd(AdModule::Banner, LockReason);
        }
    }
    // The timer must not keep the popup alive: if nobody holds it when the delay ends, nothing is
    // created.
    std::weak_ptr<EffectGuiBehaviour> weak = popup;
    Timer::Create(transitionDelay, Timer::Action([weak] {
                      if (const auto shown = weak.lock()) {
                          shown->Create();
                      }
                  }),
                  this, true, Loops::TIMER);
    // With a delay of 0 the popup has been created by now. With a longer delay the transition
    // starts first and the popup follows.
    if (transition) {
        Transit(transition);
    }
}

void UiPopupManager::Hide(WindowType windowType) {
    const auto found = activePopups.find(windowType);
    if (found == activePopups.end()) {
        return;
    }
    // A copy, because Release erases the entry that holds the popup.
    const auto popup = found->second.popup;
    if (!popup->IsTapable()) {
        // Still opening: it ignores a hide now, so it is hidden once it becomes Visible (a popup
        // closed by a tap in its opening effect would otherwise stay open for good). One already
        // closing is left as it is.
        const auto state = popup->CurrentState();
        if (state == EffectGUIBehaviourState::None || state == EffectGUIBehaviourState::Constructed) {
            found->second.hideWhenVisible = true;
        }
        return;
    }
    // Released before the closing effect starts, so the type is free at once: Get can build a new
    // popup of it while the old one is still closing.
    Release(windowType);
    HideAndKeep(popup);
}

// Also finds a popup whose creation is still waiting for its delay, but not one the manager has
// begun to hide.
std::shared_ptr<EffectGuiBehaviour> UiPopupManager::TryGetActivePopup(WindowType windowType) const {
    const auto found = activePopups.find(windowType);
    return found != activePopups.end() ? found->second.popup : nullptr;
}

void UiPopupManager::HideAllActivePopups() {
    // The types are copied first because Release erases from the map during the loop. Each is
    // looked up again, as hiding one popup may have closed another.
    std::vector<WindowType> types;
    for (const auto& [type, entry] : activePopups) {
        types.push_back(type);
    }
    for (WindowType type : types) {
        const auto found = activePopups.find(type);
        if (found == activePopups.end()) {
            continue;
        }
        const auto popup = found->second.popup;
        // Decided by state alone, without the IsTapable test of Hide, so a popup that is already
        // closing by itself is also released and hidden here.
        const auto state = popup->CurrentState();
        if (state == EffectGUIBehaviourState::None || state == EffectGUIBehaviourState::Constructed) {
            // Still opening: it ignores a hide now, so it is hidden once it becomes Visible.
            found->second.hideWhenVisible = true;
            continue;
        }
        Release(type);
        HideAndKeep(popup);
    }
}

void UiPopupManager::OnPopupState(WindowType type, EffectGUIBehaviourState state) {
    switch (state) {
        case EffectGUIBehaviourState::Visible: {
            // The handler added in Get has already matched the entry, so it exists here.
            auto& entry = activePopups.at(type);
            if (entry.hideWhenVisible) {
                const auto popup = entry.popup;
                Release(type);
                HideAndKeep(popup);
            }
            break;
        }
        case EffectGUIBehaviourState::Closing:
        case EffectGUIBehaviourState::Hidden:
        case EffectGUIBehaviourState::Destroyed:
            // Closed other than through the manager (its own Hide, Escape, Drop).
            if (state != EffectGUIBehaviourState::Closing) {
                // During Closing the entry stays, so a popup that closes by itself keeps its type
                // taken and its banner lock held until it is Hidden or Destroyed.
                Release(type);
            }
            break;
        default:
            break;
    }
}

void UiPopupManager::Release(WindowType type) {
    const auto found = activePopups.find(type);
    if (found == activePopups.end()) {
        return;
    }
    // Moved out before the erase, so the popup and its handler outlive the entry, and the registry
    // no longer lists the popup when the ad service is called. A second call for the type finds
    // nothing and returns.
    Entry entry = std::move(found->second);
    activePopups.erase(found);
    entry.popup->StateChanged().Remove(entry.handler);
    if (entry.locked) {
        if (const auto ads = Ads()) {
            ads->UnlockAd(AdModule::Banner, LockReason);
        }
    }
}

void UiPopupManager::HideAndKeep(const std::shared_ptr<EffectGuiBehaviour>& popup) {
    EffectGuiBehaviour* raw = popup.get();
    Closing closing;
    closing.popup = popup;
    closing.handler = popup->StateChanged().Add([this, raw](EffectGUIBehaviourState state) {
        if (state != EffectGUIBehaviourState::Hidden && state != EffectGUIBehaviourState::Destroyed) {
            return;
        }
        // Searched by pointer each time, since positions in the vector shift as other popups
        // finish closing.
        const auto found = std::find_if(closingPopups.begin(), closingPopups.end(),
                                        [raw](const Closing& kept) { return kept.popup.get() == raw; });
        if (found == closingPopups.end()) {
            return;
        }
        Closing done = std::move(*found);
        closingPopups.erase(found);
        raw->StateChanged().Remove(done.handler);
        // Let go once this state change has run its course, not inside it.
        engine::MainThreadQueue::Post([kept = std::move(done.popup)] {});
    });
    // Stored before Hide is called: a popup that reports Hidden inside that call must already be
    // in the list, or the handler would return early and the popup would be kept for good.
    closingPopups.push_back(std::move(closing));
    popup->Hide(true, false);
}

std::shared_ptr<Transitions::TransitionScreen> UiPopupManager::GetTransitionScreen(
    WindowType transitionType) {
    // Goes straight to PopupMap, so a transition is not registered, takes no banner lock and is
    // not counted among the active popups.
    return std::dynamic_pointer_cast<Transitions::TransitionScreen>(
        PopupMap::GetPopup(transitionType, uiPopupsContainer.get()));
}

void UiPopupManager::Transit(const std::shared_ptr<Transitions::TransitionScreen>& transition) {
    // The member keeps the transition alive after this call, until the next one replaces it.
    SwitchTransition(transitionScreen, transition);
}

}  // namespace Ui::UiManager

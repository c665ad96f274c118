/*
 * Opens simple windows for screen and popup requests and hides many of them again a frame later.
 * Screens keeps one current screen, Popups keeps the latest window of each type, and both put off
 * their follow-up steps through the service's NextFrame. Initialize has to run before the managers
 * are requested, since both getters return null until then. Put-off steps hold their window weakly
 * and run only while the service exists.
 */
#include "content/Builders/ProvisionalUi/ProvisionalUiService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Builders/ProvisionalUi/ProvisionalKoPopup.h"
#include "content/Builders/ProvisionalUi/ProvisionalWindow.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Content::ProvisionalUi {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Loops;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::WindowType;
using FutureEnumerator = Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

namespace {

// The windows of the launch flow and the offers that close themselves a frame after they open.
bool HidesItself(WindowType type) {
    // A type not listed here hides itself, so a new window that must stay open has to be added.
    return type != WindowType::MainUi && type != WindowType::Ko && type != WindowType::FirstStartSubscription;
}

}  // namespace

class ProvisionalUiService::Screens final : public Ui::UiManager::IUiScreenManager {
public:
    explicit Screens(ProvisionalUiService& owner) : service(owner) {}

    // A screen that has hidden itself is still reported until another Show replaces it.
    WindowType ActiveScreenType() const override { return active ? active->Type() : WindowType::None; }

    std::shared_ptr<EffectGuiBehaviour> Show(WindowType windowType, WindowType, float) override {
        // Kept so that the new screen opens before the old one hides.
        auto previous = active;
        active = std::make_shared<ProvisionalWindow>(windowType);
        active->Open();
        if (previous) {
            previous->Hide();
        }
        if (windowType == WindowType::FirstStartSubscription) {
            // Closing the first-start screen opens the HUD, which hides it.
            std::weak_ptr<ProvisionalWindow> shown = active;
            service.NextFrame([this, shown] {
                // If another screen was shown in the meantime, the HUD must not replace it, so the
                // step does nothing.
                if (shown.lock() == active) {
                    Show(WindowType::MainUi, WindowType::WhiteTransition, 0.0f);
                }
            });
        } else if (HidesItself(windowType)) {
            std::weak_ptr<ProvisionalWindow> shown = active;
            service.NextFrame([shown] {
                if (auto window = shown.lock()) {
                    window->Hide();
                }
            });
        }
        return active;
    }

private:
    ProvisionalUiService& service;
    std::shared_ptr<ProvisionalWindow> active;
};

class ProvisionalUiService::Popups final : public Ui::UiManager::IUiPopupManager {
public:
    explicit Popups(ProvisionalUiService& owner) : service(owner) {}

    void Show(WindowType windowType, WindowType transition, float transitionDelay) override {
        ShowPopup(Get(windowType), transition, transitionDelay);
    }

    std::shared_ptr<EffectGuiBehaviour> TryGetActivePopup(WindowType windowType) const override {
        const auto it = active.find(windowType);
        // Hidden popups stay in the map, so presence alone does not mean open and the state
        // decides.
        return it != active.end() &&
                       it->second->CurrentState() != Ui::UiManager::EffectGUIBehaviourState::Hidden
                   ? it->second
                   : nullptr;
    }

    // Makes a new window on each call and does not record it; only ShowPopup enters it in the map.
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override {
        if (windowType == WindowType::Ko) {
            return std::make_shared<ProvisionalKoPopup>();
        }
        return std::make_shared<ProvisionalWindow>(windowType);
    }

    void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType, float) override {
        // A popup of a foreign class, or null, is ignored without an error.
        auto window = std::dynamic_pointer_cast<ProvisionalWindow>(popup);
        if (!window) {
            return;
        }
        const WindowType type = window->Type();
        // A different window of the same type is hidden first, while showing the same instance
        // again does not hide it.
        if (auto it = active.find(type); it != active.end() && it->second != window) {
            it->second->Hide();
        }
        active[type] = window;
        window->Open();
        if (auto ko = std::dynamic_pointer_cast<ProvisionalKoPopup>(window)) {
            ko->Draw();
        }
        if (HidesItself(type)) {
            std::weak_ptr<ProvisionalWindow> shown = window;
            service.NextFrame([shown] {
                if (auto open = shown.lock()) {
                    open->Hide();
                }
            });
        }
    }

private:
    ProvisionalUiService& service;
    std::map<WindowType, std::shared_ptr<ProvisionalWindow>> active;
};

ProvisionalUiService::ProvisionalUiService() = default;

ProvisionalUiService::~ProvisionalUiService() {
    *alive = false;
    // Cancels the waiting steps so that none fires after the service is gone.
    for (const auto& future : pending) {
        future->Cancel();
    }
}

void ProvisionalUiService::InitializeService(
    Modules::General::Ioc::IServiceContainer& /*container*/, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                          Modules::General::Abstraction::InitializationStatus)> /*onErrorCallback*/) {
    // Reports completion at once, as the managers are created in Initialize.
    onCompleteCallback();
}

void ProvisionalUiService::Initialize() {
    // A repeated call keeps the existing managers and the windows they track.
    if (!screens) {
        screens = std::make_shared<Screens>(*this);
        popups = std::make_shared<Popups>(*this);
    }
}

std::shared_ptr<Ui::UiManager::IUiScreenManager> ProvisionalUiService::ScreenManager() const {
    return screens;
}

std::shared_ptr<Ui::UiManager::IUiPopupManager> ProvisionalUiService::PopupManager() const {
    return popups;
}

void ProvisionalUiService::NextFrame(std::function<void()> action) {
    // The lambda captures this token instead of the service, so it can tell that the service is
    // gone without touching it.
    std::weak_ptr<bool> token = alive;
    auto future = FutureUtils::Coroutine([token, action]() -> FutureEnumerator {
        co_yield std::make_shared<::Futures::WaitFramesFuture>(0, Loops::UPDATE)->Run();
        if (!token.expired()) {
            action();
        }
    });
    // Finished futures are cleared out on the next call, which keeps the list from growing with
    // every window.
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const auto& f) { return f->isDone() || f->isCancelled(); }),
                  pending.end());
    // Stored before it runs, so the service already owns the future when its coroutine starts.
    pending.push_back(future);
    future->Run();
}

}  // namespace Content::ProvisionalUi

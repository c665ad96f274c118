/*
 * Supplies the controllable windows, effects and template containers that the window and manager
 * tests share. TestWindow is a real window that counts its updates and can postpone its own
 * closing by a timer, while ManualEffect holds a window in its opening or closing phase until the
 * test reports a state. The two container builders map each requested window type to a template
 * through TemplateFor, and the result is handed to a screen or popup manager.
 */
#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Ui/UiManager/EffectBehaviour.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/UiPopupsContainer.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"

namespace UiTests {

// A window of any type; with delayedHide its Hide starts the base one 0.3 s later (as the HUD does).
class TestWindow : public Ui::UiManager::EffectGuiBehaviour {
public:
    TestWindow(engine::GameObject* templateObject, engine::RectTransform* parent,
               Ui::UiManager::WindowType type)
        : EffectGuiBehaviour(templateObject, parent, type) {}
    // The timer's action captures a raw this, so a timer still waiting is dropped here; otherwise
    // it could fire on a destroyed window.
    ~TestWindow() override {
        if (pending) {
            pending->Drop();
        }
    }

    // With delayedHide the window keeps its present state until the timer fires, so a caller sees
    // no Closing during the call. At frames of 0.05 s, it is still open after 0.2 s and closing
    // after 0.35 s.
    void Hide(bool dropItem, bool outSide) override {
        if (!delayedHide) {
            EffectGuiBehaviour::Hide(dropItem, outSide);
            return;
        }
        pending = Basement::ZuvekFramework::AppEngine::Timer::Create(
            0.3f, Basement::ZuvekFramework::AppEngine::Timer::Action([this, dropItem, outSide] {
                // Cleared before the base Hide runs, so that the destructor finds no timer to drop
                // once this one has fired.
                pending = nullptr;
                EffectGuiBehaviour::Hide(dropItem, outSide);
            }),
            nullptr, true);
    }

    bool delayedHide = false;
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }

private:
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> pending;
};

// An effect that reports what the test tells it.
class ManualEffect final : public Ui::UiManager::EffectBehaviour {
public:
    // Neither method sets a state; they only count, which leaves the window waiting until Report
    // is called.
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void Report(Ui::UiManager::EffectBehaviourState state) { SetEffectState(state); }
    int shows = 0;
    int hides = 0;
};

// The template of a type in the test containers: the framework's own for the transitions.
inline engine::AssetRef<engine::GameObject> TemplateFor(Ui::UiManager::WindowType type,
                                                        const char* fallback) {
    switch (type) {
        case Ui::UiManager::WindowType::WhiteTransition:
            return engine::AssetRef<engine::GameObject>("Ui/Transitions/WhiteTransition");
        case Ui::UiManager::WindowType::BearTransition:
            return engine::AssetRef<engine::GameObject>("Ui/Transitions/BearTransition");
        default:
            // Every type other than the two transitions shares the caller's test template.
            return engine::AssetRef<engine::GameObject>(fallback);
    }
}

inline std::shared_ptr<Ui::UiManager::UiScreensContainer> ScreensWith(
    std::initializer_list<Ui::UiManager::WindowType> types) {
    auto container = std::make_shared<Ui::UiManager::UiScreensContainer>();
    for (auto type : types) {
        container->screensContainer.Set(type, TemplateFor(type, "Tests/Window"));
    }
    return container;
}

inline std::shared_ptr<Ui::UiManager::UiPopupsContainer> PopupsWith(
    std::initializer_list<Ui::UiManager::WindowType> types) {
    auto container = std::make_shared<Ui::UiManager::UiPopupsContainer>();
    for (auto type : types) {
        container->popupsContainer.Set(type, TemplateFor(type, "Tests/Popup"));
    }
    return container;
}

}  // namespace UiTests

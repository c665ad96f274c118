#pragma once

#include <map>
#include <memory>

#include "engine/base/Event.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "game/Scripts/Ui/UiManager/UiScreensContainer.h"

namespace Ui::UiManager {

// Shows one screen at a time; a replaced screen is hidden (deactivated, not dropped) and kept, one
// per type, until Get of its type takes it back. The new screen is shown when the old one enters
// Closing (inside the call for screens without a delayed hide). Every shown screen raises
// ScreenChanged and asks for the "Default" banner.
class UiScreenManager final : public IUiScreenManager {
public:
    explicit UiScreenManager(std::shared_ptr<const UiScreensContainer> container);
    ~UiScreenManager() override;

    WindowType ActiveScreenType() const override;
    std::shared_ptr<EffectGuiBehaviour> Show(WindowType windowType, WindowType transition,
                                             float transitionDelay) override;
    engine::Event<WindowType>* ScreenChanged() override { return &screenChanged; }
    std::shared_ptr<EffectGuiBehaviour> ActiveScreen() const override { return activeScreen; }
    std::shared_ptr<EffectGuiBehaviour> PreviousScreen() const override { return previousScreen; }
    using IUiScreenManager::Get;
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override;
    std::shared_ptr<EffectGuiBehaviour> ShowScreen(
        const std::shared_ptr<EffectGuiBehaviour>& screen,
        const std::shared_ptr<Transitions::TransitionScreen>& transition, float transitionDelay) override;
    std::shared_ptr<EffectGuiBehaviour> ShowWithTransition(
        WindowType windowType, const std::shared_ptr<Transitions::TransitionScreen>& transition,
        float transitionDelay) override;
    std::shared_ptr<EffectGuiBehaviour> ShowPreviousScreen(
        const std::shared_ptr<Transitions::TransitionScreen>& transition, float transitionDelay) override;
    void HideActiveScreen() override;
    std::shared_ptr<Transitions::TransitionScreen> GetTransitionScreen(WindowType transitionType) override;

    // The screen whose showing is pending (nothing when none).
    std::shared_ptr<EffectGuiBehaviour> NewScreen() const { return newScreen; }
    // The transition this manager started last (nothing before the first).
    std::shared_ptr<Transitions::TransitionScreen> LastTransition() const { return transitionScreen; }
    // The number of kept screens.
    int InactiveScreensCount() const { return static_cast<int>(inactiveScreens.size()); }

private:
    void ReplaceActive(const std::shared_ptr<EffectGuiBehaviour>& screen, bool onlyWhenVisible);
    void Watch(const std::shared_ptr<EffectGuiBehaviour>& oldScreen);
    void Unwatch();
    void OnStateChanged(EffectGUIBehaviourState state);
    void Display(const std::shared_ptr<EffectGuiBehaviour>& screen);
    void Transit(const std::shared_ptr<Transitions::TransitionScreen>& transition);

    std::shared_ptr<const UiScreensContainer> uiScreensContainer;
    std::map<WindowType, std::shared_ptr<EffectGuiBehaviour>> inactiveScreens;
    engine::Event<WindowType> screenChanged;
    std::shared_ptr<EffectGuiBehaviour> activeScreen;
    std::shared_ptr<EffectGuiBehaviour> previousScreen;
    std::shared_ptr<EffectGuiBehaviour> newScreen;
    std::shared_ptr<Transitions::TransitionScreen> transitionScreen;
    // The screen being replaced, whose StateChanged we listen to.
    std::weak_ptr<EffectGuiBehaviour> watched;
    engine::Event<EffectGUIBehaviourState>::Handler watchHandler;
};

}  // namespace Ui::UiManager

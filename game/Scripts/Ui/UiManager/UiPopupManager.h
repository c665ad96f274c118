#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/UiPopupsContainer.h"

namespace Ui::UiManager {

// Shows popups over the screens, at most one registered per type. Show creates the popup through a
// one-shot TIMER timer of the delay (at once, inside the call, for 0) and holds one "UiPopupManager"
// banner lock per shown popup (none for BloodEffect). A popup leaves the registry, and gives back
// its one lock, when it closes: through Hide of its type or HideAllActivePopups (a popup still
// opening is hidden once it is Visible), or any other way (its own Hide, Escape, Drop), seen from
// its Hidden or Destroyed state. A popup the manager hides stays alive until it is Hidden or
// Destroyed, so that its closing effect ends and its window goes even when nobody else holds it.
class UiPopupManager final : public IUiPopupManager,
                             public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    static inline const std::string LockReason = "UiPopupManager";

    explicit UiPopupManager(std::shared_ptr<const UiPopupsContainer> container);
    ~UiPopupManager() override;

    void Show(WindowType windowType, WindowType transition, float transitionDelay) override;
    void Hide(WindowType windowType) override;
    std::shared_ptr<EffectGuiBehaviour> TryGetActivePopup(WindowType windowType) const override;
    using IUiPopupManager::Get;
    using IUiPopupManager::TryGetActivePopup;
    // A new popup of the type, registered; ArgumentException when one of the type is registered
    // (checked before anything is built).
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override;
    void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType transition,
                   float transitionDelay) override;
    void ShowPopupWithTransition(const std::shared_ptr<EffectGuiBehaviour>& popup,
                                 const std::shared_ptr<Transitions::TransitionScreen>& transition,
                                 float transitionDelay) override;
    std::shared_ptr<Transitions::TransitionScreen> GetTransitionScreen(WindowType transitionType) override;
    int CountOfActivePopups() const override { return static_cast<int>(activePopups.size()); }
    void HideAllActivePopups() override;

    // The transition this manager started last (nothing before the first).
    std::shared_ptr<Transitions::TransitionScreen> LastTransition() const { return transitionScreen; }

private:
    struct Entry {
        std::shared_ptr<EffectGuiBehaviour> popup;
        engine::Event<EffectGUIBehaviourState>::Handler handler;
        bool locked = false;
        bool hideWhenVisible = false;
    };

    struct Closing {
        std::shared_ptr<EffectGuiBehaviour> popup;
        engine::Event<EffectGUIBehaviourState>::Handler handler;
    };

    void OnPopupState(WindowType type, EffectGUIBehaviourState state);
    void Release(WindowType type);
    // Hides the popup and holds it until it reports Hidden or Destroyed.
    void HideAndKeep(const std::shared_ptr<EffectGuiBehaviour>& popup);
    void Lock(Entry& entry);
    void Transit(const std::shared_ptr<Transitions::TransitionScreen>& transition);

    std::shared_ptr<const UiPopupsContainer> uiPopupsContainer;
    std::map<WindowType, Entry> activePopups;
    std::vector<Closing> closingPopups;
    std::shared_ptr<Transitions::TransitionScreen> transitionScreen;
};

}  // namespace Ui::UiManager

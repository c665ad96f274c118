#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Content::ProvisionalUi {

// A provisional window of the first playable bout, until the window framework lands: it opens
// (Visible) and hides (Hidden) on request, and may carry a drawn object that lives while it shows.
class ProvisionalWindow : public Ui::UiManager::EffectGuiBehaviour {
public:
    explicit ProvisionalWindow(Ui::UiManager::WindowType windowType) : type(windowType) {}
    ~ProvisionalWindow() override;

    Ui::UiManager::WindowType Type() const override { return type; }
    bool IsVisible() const { return CurrentState() == Ui::UiManager::EffectGUIBehaviourState::Visible; }

    void Open();
    // Hides the window (once) and destroys what it drew.
    void Hide();

    // What the window drew; destroyed when it hides.
    engine::Ref<engine::GameObject> drawn;

private:
    Ui::UiManager::WindowType type;
};

}  // namespace Content::ProvisionalUi

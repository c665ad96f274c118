#pragma once

#include "engine/base/Event.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// The life cycle of a window.
enum class EffectGUIBehaviourState {
    None = 0,
    Constructed = 1,
    Visible = 2,
    Closing = 3,
    Hidden = 4,
    Destroyed = 5
};

// The base of every window as the game services see it: its type, its state and the event raised on
// every change of state (after the state is stored).
class EffectGuiBehaviour {
public:
    virtual ~EffectGuiBehaviour() = default;

    virtual WindowType Type() const = 0;
    EffectGUIBehaviourState CurrentState() const { return currentState; }
    engine::Event<EffectGUIBehaviourState>& StateChanged() { return stateChanged; }

protected:
    void SetState(EffectGUIBehaviourState state) {
        currentState = state;
        stateChanged.Invoke(state);
    }

private:
    EffectGUIBehaviourState currentState = EffectGUIBehaviourState::None;
    engine::Event<EffectGUIBehaviourState> stateChanged;
};

}  // namespace Ui::UiManager

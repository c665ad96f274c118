#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"
#include "game/Scripts/Ui/UiManager/EffectBehaviourState.h"

namespace Ui::UiManager {

class EffectGuiBehaviour;

// A show/hide effect of a window. It reports its progress only through State: Showed once its show
// effect has finished, Hidden once its hide effect has finished; the window becomes Visible (or
// Hidden) on the first UPDATE pass after all of its effects report so.
class EffectBehaviour : public Basement::ZuvekFramework::AppEngine::ControlLoopBehaviour {
public:
    EffectBehaviourState State() const { return _effectState; }

    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    EffectBehaviour() = default;
    // The window the effect belongs to (held weakly).
    explicit EffectBehaviour(std::weak_ptr<EffectGuiBehaviour> window)
        : weakGUIBehaviour(std::move(window)) {}

    void SetEffectState(EffectBehaviourState value) { _effectState = value; }

    std::weak_ptr<EffectGuiBehaviour> weakGUIBehaviour;

private:
    EffectBehaviourState _effectState = EffectBehaviourState::None;
};

}  // namespace Ui::UiManager

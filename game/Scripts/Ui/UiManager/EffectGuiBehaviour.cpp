/*
 * Runs a window's life as a state machine. Create and Hide only begin a change and start the
 * effects; Update then polls the effects on each pass and completes the change once they all
 * agree. SetState calls listeners synchronously, and they may hide, reopen or drop the window from
 * inside the event. For that reason the code rechecks _currentState after raising it, and loops
 * over copies of the effect list.
 */
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

#include <algorithm>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Ui::UiManager {

using Basement::ZuvekFramework::AppEngine::GUIBehaviour;
using Basement::ZuvekFramework::AppEngine::Loops;

EffectGuiBehaviour::EffectGuiBehaviour() : GUIBehaviour(static_cast<engine::GameObject*>(nullptr)) {}

EffectGuiBehaviour::EffectGuiBehaviour(engine::GameObject* element, WindowType type)
    : GUIBehaviour(element), _windowType(type) {}

EffectGuiBehaviour::EffectGuiBehaviour(std::string templatePath, engine::RectTransform* parent,
                                       WindowType type)
    : GUIBehaviour(std::move(templatePath), parent), _windowType(type) {}

EffectGuiBehaviour::EffectGuiBehaviour(engine::GameObject* templateObject, engine::RectTransform* parent,
                                       WindowType type)
    : GUIBehaviour(templateObject, parent), _windowType(type) {}

EffectGuiBehaviour::~EffectGuiBehaviour() {
    // Covers a window released without Drop. After Drop the list is empty, so no effect is dropped
    // twice; no state change is raised from here.
    for (const auto& effect : _effectBehaviours) {
        effect->Drop();
    }
}

void EffectGuiBehaviour::Create() {
    if (_windowDropped) {
        return;
    }
    // A window that was hidden and kept skips this block when reopened, so its element is not
    // built again and Update is not registered twice.
    if (!initialized()) {
        GUIBehaviour::Create();
        CreateElementsMap("_");
        LoopOn(Loops::UPDATE, Action(this, &EffectGuiBehaviour::Update), false);
        Play();
    }
    if (_currentState != EffectGUIBehaviourState::Constructed) {
        SetState(EffectGUIBehaviourState::Constructed);
    }
    SetActive(true);
    // A listener may add or remove effects: show the ones present now.
    const auto effects = _effectBehaviours;
    for (const auto& effect : effects) {
        effect->Show();
    }
}

void EffectGuiBehaviour::Update() {
    // A listener of StateChanged may let go of the last owner of this window.
    const auto self = weak_from_this().lock();
    switch (_currentState) {
        case EffectGUIBehaviourState::Constructed:
            if (AllEffects(EffectBehaviourState::Showed)) {
                SetState(EffectGUIBehaviourState::Visible);
                // A listener may have hidden or dropped the window during the event, in which case
                // OnUpdate must not run.
                if (_currentState == EffectGUIBehaviourState::Visible) {
                    OnUpdate();
                }
            }
            break;
        case EffectGUIBehaviourState::Closing:
            if (AllEffects(EffectBehaviourState::Hidden)) {
                SetState(EffectGUIBehaviourState::Hidden);
                // A listener that calls Create here puts the window back to Constructed; going on
                // would drop or deactivate a window just reopened.
                if (_currentState != EffectGUIBehaviourState::Hidden) {
                    break;
                }
                if (_dropItem) {
                    Drop();
                } else {
                    SetActive(false);
                }
            }
            break;
        case EffectGUIBehaviourState::Visible:
            OnUpdate();
            break;
        default:
            break;
    }
}

// True for an empty list, so a window without effects becomes Visible, or Hidden, on the next
// pass.
bool EffectGuiBehaviour::AllEffects(EffectBehaviourState state) const {
    return std::all_of(_effectBehaviours.begin(), _effectBehaviours.end(),
                       [state](const auto& effect) { return effect->State() == state; });
}

void EffectGuiBehaviour::Hide(bool dropItemValue, bool /*outSide*/) {
    // Stored before the checks, so the last call decides: Hide(false) followed by Hide(true) while
    // still closing ends in a drop.
    _dropItem = dropItemValue;
    // A close requested while opening is not remembered, apart from dropItem; the caller has to
    // ask again once the window is Visible.
    if (_currentState == EffectGUIBehaviourState::Constructed || _windowDropped) {
        return;
    }
    if (_currentState != EffectGUIBehaviourState::Closing) {
        SetState(EffectGUIBehaviourState::Closing);
    }
    const auto effects = _effectBehaviours;
    for (const auto& effect : effects) {
        // Runs on repeated calls during Closing too, so an effect can receive Hide more than once.
        effect->Hide();
    }
}

void EffectGuiBehaviour::Drop() {
    if (_windowDropped) {
        return;
    }
    // Set before any callback, so a nested Drop from an effect or a listener returns at once.
    _windowDropped = true;
    const auto self = weak_from_this().lock();
    // Emptying the member keeps the destructor from dropping these effects again.
    const auto effects = std::move(_effectBehaviours);
    _effectBehaviours.clear();
    for (const auto& effect : effects) {
        effect->Drop();
    }
    if (_currentState != EffectGUIBehaviourState::Destroyed) {
        SetState(EffectGUIBehaviourState::Destroyed);
    }
    // Comes last, so listeners of Destroyed run before the base releases the element.
    GUIBehaviour::Drop();
}

void EffectGuiBehaviour::SetActive(bool active) {
    if (engine::GameObject* element = sceneObject(); element != nullptr && element->ActiveSelf() != active) {
        // Raised before the flag changes, so a listener still reads the old ActiveSelf.
        _windowActivated.Invoke(active);
    }
    GUIBehaviour::SetActive(active);
}

void EffectGuiBehaviour::ProcessEscape() {
    if (IsTapable()) {
        Hide(true, true);
    }
}

// The effect is not shown here. While it reports None, a window in Constructed or Closing cannot
// move on.
void EffectGuiBehaviour::AddEffectBehaviour(std::shared_ptr<EffectBehaviour> effect) {
    if (effect) {
        _effectBehaviours.push_back(std::move(effect));
    }
}

bool EffectGuiBehaviour::RemoveEffectBehaviour(const std::shared_ptr<EffectBehaviour>& effect) {
    const auto found = std::find(_effectBehaviours.begin(), _effectBehaviours.end(), effect);
    if (found == _effectBehaviours.end()) {
        return false;
    }
    // The effect is only taken off the list, not dropped; that is left to the caller.
    _effectBehaviours.erase(found);
    return true;
}

void EffectGuiBehaviour::SetState(EffectGUIBehaviourState state) {
    if (_currentState == state) {
        return;
    }
    _currentState = state;
    _stateChanged.Invoke(state);
}

}  // namespace Ui::UiManager

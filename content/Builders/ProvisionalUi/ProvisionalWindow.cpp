/*
 * Moves the window between Visible and Hidden, ignoring a request for the state it is already in,
 * and destroys the drawn object on hiding or, failing that, with the window.
 */
#include "content/Builders/ProvisionalUi/ProvisionalWindow.h"

#include "engine/scene/Object.h"

namespace Content::ProvisionalUi {

using Ui::UiManager::EffectGUIBehaviourState;

ProvisionalWindow::~ProvisionalWindow() {
    if (engine::GameObject* object = drawn.Get()) {
        engine::Object::Destroy(object);
    }
}

void ProvisionalWindow::Open() {
    if (CurrentState() == EffectGUIBehaviourState::Visible) {
        return;
    }
    SetState(EffectGUIBehaviourState::Visible);
}

void ProvisionalWindow::Hide() {
    if (CurrentState() == EffectGUIBehaviourState::Hidden) {
        return;
    }
    if (engine::GameObject* object = drawn.Get()) {
        engine::Object::Destroy(object);
    }
    // Cleared so that neither the destructor nor a later Hide reaches the destroyed object.
    drawn = nullptr;
    SetState(EffectGUIBehaviourState::Hidden);
}

}  // namespace Content::ProvisionalUi

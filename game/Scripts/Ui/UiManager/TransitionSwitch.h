#pragma once

#include <memory>

#include "game/Scripts/Ui/Transitions/TransitionScreen.h"

namespace Ui::UiManager {

// Makes the transition the running one: the one running before, when another, is dropped, and the
// new one is created and started.
inline void SwitchTransition(std::shared_ptr<Transitions::TransitionScreen>& running,
                             const std::shared_ptr<Transitions::TransitionScreen>& transition) {
    if (running && running != transition) {
        running->Drop();
    }
    running = transition;
    transition->Create();
    transition->Transit();
}

}  // namespace Ui::UiManager

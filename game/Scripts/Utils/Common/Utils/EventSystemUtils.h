#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class EventSystem;
}

namespace Qel::Game::Utils::EventSystem {

// Switches every interface event system off (so no input reaches interface elements) and later
// the same ones back on. Main thread only.
class EventSystemUtils {
public:
    static void DeactivateEventSystem();
    // Enables the systems switched off last and refreshes their input modules; the list is kept,
    // so a second call enables them again.
    static void ActivateEventSystem();

private:
    static std::vector<engine::Ref<engine::EventSystem>>& EventSystems();
};

}  // namespace Qel::Game::Utils::EventSystem

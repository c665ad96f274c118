/*
 * Disables the event systems it finds and later enables those same ones, with one static list
 * carrying them between the two calls. Deactivation has to come first, since activation on an
 * empty list does nothing.
 */
#include "game/Scripts/Utils/Common/Utils/EventSystemUtils.h"

#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"

namespace Qel::Game::Utils::EventSystem {

std::vector<engine::Ref<engine::EventSystem>>& EventSystemUtils::EventSystems() {
    static std::vector<engine::Ref<engine::EventSystem>> systems;
    return systems;
}

void EventSystemUtils::DeactivateEventSystem() {
    auto& systems = EventSystems();
    systems.clear();
    for (engine::EventSystem* system : engine::Object::FindObjectsOfType<engine::EventSystem>()) {
        systems.emplace_back(system);
    }
    for (auto& system : systems) {
        system->SetEnabled(false);
    }
}

void EventSystemUtils::ActivateEventSystem() {
    for (auto& system : EventSystems()) {
        // A system may have been destroyed since it was collected, so the reference is resolved
        // again here.
        if (engine::EventSystem* live = system.Get()) {
            live->SetEnabled(true);
            live->UpdateModules();
        }
    }
}

}  // namespace Qel::Game::Utils::EventSystem

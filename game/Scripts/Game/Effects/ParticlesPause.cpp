/*
 * Gathers the particle systems once in Awake, then stops or plays the gathered list on request.
 */
#include "game/Scripts/Game/Effects/ParticlesPause.h"

#include "engine/scene/GameObject.h"

namespace Game::Effects {

void ParticlesPause::Awake() {
    // A repeated Awake keeps the first list.
    if (gathered) {
        return;
    }
    gathered = true;
    particleSystems.clear();
    for (engine::ParticleSystem* system :
         GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particleSystems.emplace_back(system);
    }
}

void ParticlesPause::Pause() {
    for (const auto& system : particleSystems) {
        // The entries are handles, so a system destroyed since gathering reads as null and is
        // skipped.
        if (system != nullptr) {
            system->Stop();
        }
    }
}

void ParticlesPause::Resume() {
    for (const auto& system : particleSystems) {
        if (system != nullptr) {
            // Plays each system, whether or not it was running before Pause.
            system->Play();
        }
    }
}

void ParticlesPause::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(particleSystems);
}

}  // namespace Game::Effects

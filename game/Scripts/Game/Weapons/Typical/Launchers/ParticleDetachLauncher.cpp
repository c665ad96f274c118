/*
 * Turns one referenced particle system into a self-ending effect; a missing reference makes the
 * launch do nothing.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/ParticleDetachLauncher.h"

#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Typical::Launchers {

void ParticleDetachLauncher::Launch(bool /*isRevert*/) {
    engine::ParticleSystem* particles = particleSystem.Get();
    if (particles == nullptr) {
        return;
    }
    particles->GetTransform().SetParent(nullptr, true);
    // Looping must be off for the stop action to be reached, since a looping system does not run
    // out by itself.
    particles->Main().loop = false;
    particles->Main().stopAction = engine::ParticleSystemStopAction::Destroy;
}

void ParticleDetachLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(particleSystem);
}

}  // namespace Game::Weapons::Typical::Launchers

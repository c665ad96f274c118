/*
 * Plays one referenced particle system on each launch; a missing reference makes the launch do
 * nothing.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/SimpleParticlesLauncher.h"

#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Typical::Launchers {

void SimpleParticlesLauncher::Launch(bool /*isRevert*/) {
    engine::ParticleSystem* particles = shootParticles.Get();
    if (particles == nullptr) {
        return;
    }
    // Once detached, the system no longer follows its old parent, so later launches play it where
    // it was left.
    if (!hasParent) {
        particles->GetTransform().SetParent(nullptr, true);
    }
    particles->Play();
}

void SimpleParticlesLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(shootParticles);
}

}  // namespace Game::Weapons::Typical::Launchers

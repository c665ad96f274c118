/*
 * Plays a particle system, first turning it to suit the mirrored flag.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/RotatedParticlesLauncher.h"

#include "engine/math/Vector3.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Typical::Launchers {

void RotatedParticlesLauncher::Launch(bool isRevert) {
    engine::ParticleSystem* particles = shootParticles.Get();
    if (particles == nullptr) {
        return;
    }
    // lastRevert starts as false, so the existing rotation stays until the first mirrored launch.
    // With revert false, that launch sets 180 and the next unmirrored one sets 0.
    if (isRevert != lastRevert) {
        particles->GetTransform().SetLocalEulerAngles(
            engine::Vector3(0.0f, 0.0f, isRevert == revert ? 0.0f : 180.0f));
        lastRevert = isRevert;
    }
    particles->Play();
}

void RotatedParticlesLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(shootParticles);
}

}  // namespace Game::Weapons::Typical::Launchers

/*
 * Emits one particle per launch and keeps the x flip of the renderers below the system in step
 * with the weapon's mirrored state.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/FlippingParticlesLauncher.h"

#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void FlippingParticlesLauncher::Launch(bool isRevert) {
    engine::ParticleSystem* particles = shootParticles.Get();
    if (particles == nullptr) {
        return;
    }
    // lastRevert starts as false, so the renderers keep the flip they came with until the first
    // mirrored launch.
    if (isRevert != lastRevert) {
        const engine::Vector3 flip(isRevert ? 1.0f : 0.0f, 0.0f, 0.0f);
        for (auto* renderer :
             particles->GetGameObject().GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
            renderer->SetFlip(flip);
        }
        lastRevert = isRevert;
    }
    particles->Emit(1);
}

void FlippingParticlesLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(shootParticles);
}

}  // namespace Game::Weapons::Typical::Launchers

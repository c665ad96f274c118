/*
 * Spawns a one-shot copy of a particle template at each live spawn point. The copies are not kept
 * by the launcher: each is set to destroy itself when it stops, so repeated launches do not pile
 * them up.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/DetachedParticlesSpawnerLauncher.h"

#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void DetachedParticlesSpawnerLauncher::Launch(bool /*isRevert*/) {
    const std::shared_ptr<engine::GameObject> original = particles.Get();
    if (original == nullptr) {
        return;
    }
    for (const auto& point : spawnTransfroms) {
        engine::Transform* at = point.Get();
        if (at == nullptr) {
            continue;
        }
        // The position comes from the spawn point but the rotation from the template, so turning
        // the point does not turn the effect.
        engine::GameObject* made = engine::Object::Instantiate(original.get(), at->Position(),
                                                               original->GetTransform().LocalRotation());
        if (auto* system = made->GetComponent<engine::ParticleSystem>()) {
            // Looping has to be off, since a looping system would not stop by itself and the stop
            // action would not come.
            system->Main().loop = false;
            system->Main().stopAction = engine::ParticleSystemStopAction::Destroy;
            system->Play();
        }
    }
}

void DetachedParticlesSpawnerLauncher::ListRefs(engine::RefVisitor& refs) {
    for (auto& point : spawnTransfroms) {
        refs(point);
    }
}

}  // namespace Game::Weapons::Typical::Launchers

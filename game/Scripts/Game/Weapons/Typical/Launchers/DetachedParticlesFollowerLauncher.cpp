/*
 * Connects a DetachedParticlesFollower to the launcher's life: Init builds it, Launch starts it
 * and Drop ends it. Launching before Init, or with no particles set, does nothing.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/DetachedParticlesFollowerLauncher.h"

#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Typical::Launchers {

DetachedParticlesFollowerLauncher::~DetachedParticlesFollowerLauncher() = default;

void DetachedParticlesFollowerLauncher::Init(WeaponItem* /*weaponItem*/,
                                             const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) {
    engine::ParticleSystem* system = particles.Get();
    if (system == nullptr) {
        return;
    }
    engine::Transform& transform = system->GetTransform();
    // Parent and local position are recorded while the particles are still attached, because
    // Follow clears the parent. Particles at local (1, 0, 0) are later held at that point of the
    // former parent.
    follower = std::make_unique<DetachedParticlesFollower>(
        particles, engine::Ref<engine::Transform>(transform.Parent()), transform.LocalPosition(),
        destroyOnStop, destroyDelay);
}

void DetachedParticlesFollowerLauncher::Launch(bool /*isRevert*/) {
    if (follower != nullptr) {
        follower->Follow();
    }
}

void DetachedParticlesFollowerLauncher::Drop() {
    if (follower != nullptr) {
        // Ends the following first; a dropped follower also ignores a later Follow.
        follower->Drop();
    }
    LauncherBase::Drop();
}

void DetachedParticlesFollowerLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(particles);
}

}  // namespace Game::Weapons::Typical::Launchers

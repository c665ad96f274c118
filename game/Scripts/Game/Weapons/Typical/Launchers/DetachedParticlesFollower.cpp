/*
 * Frees a particle system from its parent and moves it along by hand. Follow detaches it once and
 * puts Step on the UPDATE loop; Step then copies the pinned point's position until the target or
 * the particles are gone, and drops the follower.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/DetachedParticlesFollower.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Game::Weapons::Typical::Launchers {

using Basement::ZuvekFramework::AppEngine::Loops;

DetachedParticlesFollower::DetachedParticlesFollower(engine::Ref<engine::ParticleSystem> particleSystem,
                                                     engine::Ref<engine::Transform> target,
                                                     const engine::Vector3& pin, bool destroy, float delay)
    : particles(particleSystem),
      targetTransfrom(target),
      localPinPosition(pin),
      destroyOnStop(destroy),
      destroyDelay(delay) {}

void DetachedParticlesFollower::Follow() {
    engine::ParticleSystem* system = particles.Get();
    if (isDetached || system == nullptr || dropped()) {
        return;
    }
    isDetached = true;
    engine::Transform& transform = system->GetTransform();
    // Read before the parent is cleared, then set as the world rotation, which leaves the parent's
    // turn out: 30 degrees under a parent turned by 90 ends at 30, not 120.
    const engine::Quaternion rotation = transform.LocalRotation();
    transform.SetParent(nullptr, true);
    transform.SetRotation(rotation);
    system->Play();
    LoopOn(Loops::UPDATE, Action(this, &DetachedParticlesFollower::Step), false);
}

void DetachedParticlesFollower::Step() {
    engine::ParticleSystem* system = particles.Get();
    if (system == nullptr) {
        Drop();
        return;
    }
    engine::Transform* target = targetTransfrom.Get();
    if (target != nullptr && target->GetGameObject().ActiveInHierarchy()) {
        // Only the position follows; the rotation stays as Follow set it.
        system->GetTransform().SetPosition(target->TransformPoint(localPinPosition));
        return;
    }
    system->Stop();
    Drop();
    if (destroyOnStop) {
        // The delay leaves time for particles already emitted to fade after Stop.
        engine::Object::Destroy(&system->GetGameObject(), destroyDelay);
    }
}

}  // namespace Game::Weapons::Typical::Launchers

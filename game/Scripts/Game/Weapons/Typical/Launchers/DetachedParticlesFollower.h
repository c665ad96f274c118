#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"

namespace Game::Weapons::Typical::Launchers {

// Particles taken out of their parent that keep following it: each UPDATE pass they sit at the
// former parent's point `localPinPosition`; once the parent is gone or inactive they stop, the
// follower drops itself and, with `destroyOnStop`, the particles' object goes `destroyDelay` seconds
// later. Detaches only once.
class DetachedParticlesFollower final : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    DetachedParticlesFollower(engine::Ref<engine::ParticleSystem> particles,
                              engine::Ref<engine::Transform> target, const engine::Vector3& localPinPosition,
                              bool destroyOnStop, float destroyDelay);

    void Follow();
    bool IsDetached() const { return isDetached; }

private:
    void Step();

    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::Transform> targetTransfrom;
    engine::Vector3 localPinPosition;
    bool destroyOnStop;
    float destroyDelay;
    bool isDetached = false;
};

}  // namespace Game::Weapons::Typical::Launchers

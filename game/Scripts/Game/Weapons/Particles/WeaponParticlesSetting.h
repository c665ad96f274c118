#pragma once

#include <vector>

#include "engine/render/ParticleCollision.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::Weapons::Particles {

// One effect the particles of a weapon's particle system have on what they hit; the settings handler
// hands it every collision. A setting acts only while it is enabled.
class WeaponParticlesSetting : public engine::ComponentT<WeaponParticlesSetting> {
public:
    // The hit object and its collision events of this report; nothing here.
    virtual void TryToApplySetting(engine::GameObject& other,
                                   const std::vector<engine::ParticleCollisionEvent>& collisionEvents);

    // The character's live part the object belongs to (through its part data component; with
    // `inChildren` also a child's), or none. The contact detectors use it too.
    static TobbleModule::Parts::TobbleSkeletonPart* FindPart(engine::GameObject& object, bool inChildren);
};

}  // namespace Game::Weapons::Particles

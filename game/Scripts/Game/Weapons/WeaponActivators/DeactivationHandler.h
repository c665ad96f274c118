#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::Weapons::WeaponActivators {

// The base of weapon pieces that act when they are done: OnDeactivation begins it, after `delay`.
class DeactivationHandler : public engine::Behaviour {
public:
    virtual void OnDeactivation() = 0;

    float delay = 0.0f;

protected:
    DeactivationHandler() = default;
    DeactivationHandler(const DeactivationHandler&) = default;
};

}  // namespace Game::Weapons::WeaponActivators

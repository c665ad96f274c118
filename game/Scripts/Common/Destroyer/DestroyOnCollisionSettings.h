#pragma once

#include "engine/scene/LayerMask.h"

namespace Common::Destroyer {

// One crack rule: a contact with a layer of the mask faster than the force cracks.
struct DestroyOnCollisionSettings {
    engine::LayerMask destroyMask;
    float destroyForce = 0.0f;

    engine::LayerMask DestroyMask() const { return destroyMask; }
    float DestroyForce() const { return destroyForce; }
};

}  // namespace Common::Destroyer

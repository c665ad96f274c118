#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::Controls::Physics {

// A body a magnet holds: a target joint on it whose target moves from where the body was pinned to
// the magnet's point within `moveDuration` seconds, then stays there.
struct PinnedItem {
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    float moveDuration = 0.0f;
    float moveProgress = 0.0f;
    float speed = 0.0f;
    engine::Vector3 startPosition;
    engine::Ref<engine::TargetJoint2D> pinJoint;

    PinnedItem(engine::Rigidbody2D* body, float duration);

    // Replaces a joint of its own; nothing without a body.
    void Pin(float acceleration, float frequency, float damping, float breakForce);
    void MoveTowards(const engine::Vector3& point, float deltaTime);
    void Unpin();
};

}  // namespace Game::Weapons::Controls::Physics

#pragma once

#include <memory>

class b2World;

#include "bench/physics_vs_box2d/ArenaScene.h"

namespace bench {

// One way of simulating the arena: built once, then stepped one fixed step at a time.
class Arena {
public:
    virtual ~Arena() = default;
    virtual void Step() = 0;
    virtual bool AllAsleep() const = 0;
    virtual b2World& Box2DWorld() = 0;
};

constexpr float FixedStep = 0.02f;

// Through the engine: scene objects with body, collider and joint components, stepped by the frame
// driver (one physics step a frame), contacts delivered to listeners on the ragdoll's parts.
std::unique_ptr<Arena> MakeEngineArena(const ArenaScene& scene);
// The same bodies, fixtures and joints as plain Box2D calls.
std::unique_ptr<Arena> MakeRawArena(const ArenaScene& scene);

}  // namespace bench

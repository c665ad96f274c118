#pragma once

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Controls::Physics {

// A spin that follows the flight: fast enough (speed x 50 above 200) it turns with the direction of
// travel, capped by `maxVelocity`, and the cap shrinks to the slowest spin applied so far.
class ShurikenRotator final : public engine::ComponentT<ShurikenRotator> {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    // Degrees per second.
    float maxVelocity = 1000.0f;

    void Awake() override;
    void FixedUpdate() override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Controls::Physics

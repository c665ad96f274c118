/*
 * Sets the body's spin from its speed in each physics step, leaving slow bodies as they are.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/ShurikenRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace Game::Weapons::Controls::Physics {

void ShurikenRotator::Awake() {
    rigidbody = GetGameObject().GetComponent<engine::Rigidbody2D>();
}

void ShurikenRotator::FixedUpdate() {
    engine::Rigidbody2D* body = rigidbody.Get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector2 velocity = body->Velocity();
    const float spin = velocity.Magnitude() * 50.0f;
    if (std::abs(spin) <= 200.0f) {
        return;
    }
    // Leftward flight spins positive, other flight negative. At velocity (-10, 0) the spin is 500
    // and becomes the new cap, so a later 750 is cut to 500. The clamp needs a maxVelocity of at
    // least zero.
    const float angular = std::clamp(velocity.x < 0.0f ? spin : -spin, -maxVelocity, maxVelocity);
    body->SetAngularVelocity(angular);
    maxVelocity = std::abs(angular);
}

void ShurikenRotator::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(rigidbody);
}

}  // namespace Game::Weapons::Controls::Physics

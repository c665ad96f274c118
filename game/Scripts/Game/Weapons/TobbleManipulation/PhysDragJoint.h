#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"

namespace Game::Weapons::TobbleManipulation {

// A soft drag joint: once per UPDATE pass it pulls `anchor` (local to the body's transform) towards
// the world point `target` with one impulse of a damped spring of `frequency` Hz and `dampingRatio`,
// limited to `maxForce` times the fixed physics step. No impulse is carried from one step to the
// next. The owner keeps the only reference and drops it to end the pull.
class PhysDragJoint : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    // A 2x2 matrix as its two columns.
    struct Mat22 {
        engine::Vector2 ex;
        engine::Vector2 ey;

        // The inverse; a singular matrix yields the zero matrix.
        Mat22 GetInverse() const;
        engine::Vector2 operator*(const engine::Vector2& v) const { return ex * v.x + ey * v.y; }
    };

    static constexpr float TwoPi = 6.2831855f;
    static constexpr float DegToRad = 0.017453292f;

    explicit PhysDragJoint(engine::Rigidbody2D* body);

    engine::Vector2 anchor;
    float maxForce = 0.0f;
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
    engine::Vector2 target;

    engine::Rigidbody2D* Rigidbody() const { return rigidbody.Get(); }

    // The registered step.
    void CustomFixedUpdate() { SolveVelocityConstraints(); }
    // The impulse one step applies now (zero without a body); exposed for tests.
    engine::Vector2 ComputeImpulse() const;
    void SolveVelocityConstraints();

    static engine::Vector2 Rotate(const engine::Vector2& v, float degrees);

private:
    engine::Ref<engine::Rigidbody2D> rigidbody;
};

}  // namespace Game::Weapons::TobbleManipulation

/*
 * Works out and applies one spring impulse for each pass of the registered step. The constructor
 * registers that step at once, so the joint runs from creation with whatever settings its owner
 * has stored so far. A pass goes from CustomFixedUpdate to SolveVelocityConstraints, which asks
 * ComputeImpulse for the impulse and applies it at the anchor's world position. ComputeImpulse
 * changes nothing, so it can be called between passes without moving the body.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/PhysDragJoint.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Game::Weapons::TobbleManipulation {

using Basement::ZuvekFramework::AppEngine::Loops;

PhysDragJoint::Mat22 PhysDragJoint::Mat22::GetInverse() const {
    const float a = ex.x;
    const float b = ey.x;
    const float c = ex.y;
    const float d = ey.y;
    // For a singular matrix det stays 0 and multiplies every entry, which gives the zero matrix.
    // Example: columns (2, 0) and (0, 4) have det 8, so the inverse has columns (0.5, 0) and (0,
    // 0.25).
    float det = a * d - b * c;
    if (det != 0.0f) {
        det = 1.0f / det;
    }
    Mat22 inverse;
    inverse.ex = engine::Vector2(det * d, -det * c);
    inverse.ey = engine::Vector2(-det * b, det * a);
    return inverse;
}

PhysDragJoint::PhysDragJoint(engine::Rigidbody2D* body) : rigidbody(body) {
    // The step captures a bare this, so it must be ended before the joint is destroyed. Until
    // maxForce is set the limit is zero and a pass pushes nothing.
    LoopOn(
        Loops::UPDATE, [this] { CustomFixedUpdate(); }, false);
}

engine::Vector2 PhysDragJoint::Rotate(const engine::Vector2& v, float degrees) {
    const float radians = degrees * DegToRad;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

engine::Vector2 PhysDragJoint::ComputeImpulse() const {
    engine::Rigidbody2D* body = rigidbody.Get();
    if (body == nullptr) {
        return {};
    }
    const engine::Vector2 localCenter = body->CenterOfMass();
    const engine::Vector2 worldCenter = body->WorldCenterOfMass();
    const float rotation = body->Rotation();
    const engine::Vector2 velocity = body->Velocity();
    const float mass = body->Mass();
    const float inertia = body->Inertia();
    const float h = engine::Time::FixedDeltaTime();

    const float omega = TwoPi * frequency;
    const float d = 2.0f * mass * dampingRatio * omega;
    const float k = mass * (omega * omega);
    // gamma softens the constraint and beta feeds the position error back as velocity. With h
    // 0.02, mass 1, 5 Hz and damping 0.7, d is about 44 and k about 987, so gamma is about 0.78
    // and beta about 15.5. At frequency 0 both are 0 and only the velocity is countered.
    float gamma = h * (d + h * k);
    if (gamma != 0.0f) {
        gamma = 1.0f / gamma;
    }
    const float beta = h * k * gamma;

    const engine::Vector2 r = Rotate(anchor - localCenter, rotation);
    const engine::Vector2 error = worldCenter + r - target;

    const float invMass = 1.0f / mass;
    // A body with zero inertia would put infinity into K, so the inverse mass stands in for it.
    float invInertia = 1.0f / inertia;
    if (std::isinf(invInertia)) {
        invInertia = invMass;
    }

    // K maps an impulse at the anchor to the velocity change there, with gamma on the diagonal. It
    // is symmetric, so ey.x reuses ex.y.
    Mat22 K;
    K.ex = engine::Vector2(invMass + invInertia * r.y * r.y + gamma, -invInertia * r.x * r.y);
    K.ey = engine::Vector2(K.ex.y, invMass + invInertia * r.x * r.x + gamma);
    engine::Vector2 impulse = K.GetInverse() * (velocity + error * beta);
    impulse = engine::Vector2(-impulse.x, -impulse.y);

    // The length is capped and the direction kept: with maxForce 100 and h 0.02 the limit is 2, so
    // (3, 4) of length 5 is scaled by 0.4 to (1.2, 1.6).
    const float limit = h * maxForce;
    const float lengthSquared = impulse.x * impulse.x + impulse.y * impulse.y;
    if (lengthSquared > limit * limit) {
        const float scale = limit / std::sqrt(lengthSquared);
        impulse = impulse * scale;
    }
    return impulse;
}

void PhysDragJoint::SolveVelocityConstraints() {
    engine::Rigidbody2D* body = rigidbody.Get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector2 impulse = ComputeImpulse();
    // A zero mass makes the impulse NaN, and the limit above lets NaN through because its
    // comparison is false. It must not reach the body.
    if (std::isnan(impulse.x) || std::isnan(impulse.y)) {
        return;
    }
    const engine::Vector3 point =
        body->GetTransform().TransformPoint(engine::Vector3(anchor.x, anchor.y, 0.0f));
    body->AddForceAtPosition(impulse, engine::Vector2(point.x, point.y), engine::ForceMode2D::Impulse);
}

}  // namespace Game::Weapons::TobbleManipulation

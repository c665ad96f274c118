/*
 * Turns a body towards a target angle with a torque that grows over a short ramp. Waking stores
 * the configured angle and torque as defaults, which the later setters build on; each physics step
 * advances the ramp and applies the torque from Step.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleReturnTorque.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::TobbleModule::Components {

void TobbleReturnTorque::SetStabilizationTime(float seconds) {
    // The lower bound also keeps Step from dividing by zero.
    stabilizationTime = std::max(seconds, MinStabilizationTime);
}

void TobbleReturnTorque::SetTargetAngle(const engine::Vector2& direction, bool clockwise) {
    const engine::Vector2 reference = clockwise ? engine::Vector2(-1.0f, 0.0f) : engine::Vector2(1.0f, 0.0f);
    const float lengths = direction.Magnitude() * reference.Magnitude();
    float angle = 0.0f;
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would give NaN.
        const float cosine = std::clamp(engine::Vector2::Dot(direction, reference) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
    }
    const float cross = direction.x * reference.y - direction.y * reference.x;
    // With default 0, clockwise false and direction (0, 1), the angle is 90 and cross is -1, so
    // the target becomes 90. A near-zero direction gives the default.
    TargetAngle = defaultTargetAngle - (cross >= 0.0f ? angle : -angle);
}

// An error of 120 degrees folds to 60, about 1.047 radians, and 180 folds to about 0.
float TobbleReturnTorque::NormalizedAngle(float degrees) {
    return std::asin(std::sin(degrees * engine::Mathf::Deg2Rad));
}

float TobbleReturnTorque::Step(float rotation, float deltaTime) {
    if (timer < stabilizationTime) {
        timer += deltaTime;
    }
    return NormalizedAngle(rotation - TargetAngle) * (timer / stabilizationTime) * -Torque;
}

void TobbleReturnTorque::TakeDefaults() {
    // Only the first call stores, so Start cannot take an already scaled Torque as the default.
    if (!defaultsTaken) {
        defaultsTaken = true;
        defaultTargetAngle = TargetAngle;
        defaultTorque = Torque;
    }
}

void TobbleReturnTorque::Awake() {
    // The part's coefficient may be set before Start (a part torn off in the first frame), so the
    // defaults are taken at wake.
    TakeDefaults();
    rigidBody = GetGameObject().GetComponent<engine::Rigidbody2D>();
}

void TobbleReturnTorque::Start() {
    TakeDefaults();
}

void TobbleReturnTorque::OnEnable() {
    timer = 0.0f;
}

void TobbleReturnTorque::FixedUpdate() {
    engine::Rigidbody2D* body = rigidBody.Get();
    if (body == nullptr) {
        return;
    }
    body->AddTorque(Step(body->Rotation(), engine::Time::DeltaTime()));
}

void TobbleReturnTorque::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(rigidBody);
}

}  // namespace Game::TobbleModule::Components

/*
 * Turns a body part back toward an allowed range of angles by adding torque on each fixed pass.
 * The range starts at the direction from the body to the target, turned by a set angle, so it
 * moves as either of them moves. The body's rotation is clamped into that range, and the
 * difference, converted to radians, scales the torque. Registration with the updater follows
 * enabling and disabling, while the body is looked up at Start.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobblePartAngleLimiter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::TobbleModule::Components {

std::pair<float, float> TobblePartAngleLimiter::CalculateAngles() const {
    const engine::Rigidbody2D* body = rigidBody.Get();
    const engine::Transform* aim = target.Get();
    if (body == nullptr || aim == nullptr) {
        return {0.0f, 0.0f};
    }
    const engine::Vector3 position = aim->Position();
    const engine::Vector3 offset(position.x - body->Position().x, position.y - body->Position().y,
                                 position.z);
    const engine::Vector3 turned =
        engine::Quaternion::AngleAxis(angle, engine::Vector3(0.0f, 0.0f, 1.0f)) * offset;
    const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y);
    float a = 0.0f;
    if (length >= 1e-15f) {
        // acos gives 0 to 180 degrees, and the sign of y extends that to the full circle. A target
        // straight below, with angle 0 and range 40, gives -90 and so the pair (-90, -50). When
        // the two positions coincide, the direction counts as 0.
        a = std::acos(std::clamp(turned.x / length, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    }
    if (turned.y < 0.0f) {
        a = -a;
    }
    return {a, a + range};
}

float TobblePartAngleLimiter::ClampAngle(float value, float min, float max) {
    // A negative range hands in the bounds in reverse order, so they are sorted first.
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    // Picks the whole turn whose copy of the range has its middle within 180 degrees of the value.
    // For 170 to 190 and a value of -175, k is -360, the range becomes -190 to -170, and the value
    // is already inside.
    const float k = 360.0f * std::floor((value - ((lo + hi) / 2.0f - 180.0f)) / 360.0f);
    if (value < lo + k) {
        return lo + k;
    }
    if (value > hi + k) {
        return hi + k;
    }
    return value;
}

float TobblePartAngleLimiter::NormalizedAngle(float degrees) {
    // Takes degrees but returns radians, folded into plus or minus half pi: 30 gives about 0.524,
    // and 120 gives about 1.047, just as 60 does.
    return std::asin(std::sin(degrees * engine::Mathf::Deg2Rad));
}

void TobblePartAngleLimiter::Start() {
    rigidBody = GetGameObject().GetComponent<engine::Rigidbody2D>();
}

void TobblePartAngleLimiter::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void TobblePartAngleLimiter::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void TobblePartAngleLimiter::CustomFixedUpdate(float /*fixedDeltaTime*/) {
    engine::Rigidbody2D* body = rigidBody.Get();
    // The body is null until Start has found it, and stays null on an object without one.
    if (target == nullptr || !Enabled() || body == nullptr) {
        return;
    }
    const auto [min, max] = CalculateAngles();
    const float clamped = ClampAngle(body->Rotation(), min, max);
    // The minus sign turns the body back toward the range. At -30 with an upper bound of -50, the
    // excess of 20 degrees is about 0.349 radians, giving -0.349 times torque. Inside the range
    // the difference is zero, and so is the torque.
    body->AddTorque(NormalizedAngle(body->Rotation() - clamped) * -torque);
}

void TobblePartAngleLimiter::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(target, rigidBody);
}

}  // namespace Game::TobbleModule::Components

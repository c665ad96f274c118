/*
 * Holds the longer Vector2 operations: checked indexing, normalising, stepping, angles and
 * damping. SignedAngle builds on Angle and Cross, and SmoothDamp limits its step with
 * ClampMagnitude. SmoothDamp is the one with memory between calls: it writes currentVelocity back,
 * so the caller must pass the same variable on the next step.
 */
#include "engine/math/Vector2.h"

#include "engine/base/Exceptions.h"

namespace engine {

float Vector2::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw IndexOutOfRangeException("Invalid Vector2 index!");
    }
}

float& Vector2::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw IndexOutOfRangeException("Invalid Vector2 index!");
    }
}

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    return length > kNormalizeEpsilon ? *this / length : Zero();
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // The zero test keeps the division below from a zero length. A negative step fails the second
    // test, so it moves away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return v / std::sqrt(sqrLength) * maxLength;
    }
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Close to exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 springTarget = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = springTarget + (change + temp) * decay;

    // A positive product means output lies beyond target as seen from current, so the step ends
    // there at rest.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Zero();
    }
    return output;
}

}  // namespace engine

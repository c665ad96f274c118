/*
 * Holds the longer Vector3 operations: indexing, normalising, stepping, projection, angles and
 * damping. They keep no state of their own; SmoothDamp carries its motion in the caller's
 * currentVelocity, which it reads and then overwrites. Divisions by a length are guarded first, so
 * zero vectors give a defined result instead of NaN.
 */
#include "engine/math/Vector3.h"

#include "engine/base/Exceptions.h"

namespace engine {

float Vector3::operator[](int index) const {
    // Reuses the switch below; nothing is written through the cast reference, as the value is
    // returned by copy.
    return const_cast<Vector3&>(*this)[index];
}

float& Vector3::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw IndexOutOfRangeException("Invalid Vector3 index!");
    }
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    return length > kNormalizeEpsilon ? *this / length : Zero();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0, 0) to (3, 4, 0) with a step of 2: the distance is 5, so the result is (1.2, 1.6,
    // 0).
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return v / std::sqrt(sqrLength) * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    // A normal this short has no usable direction; ProjectOnPlane then returns v unchanged.
    if (sqrLength < Mathf::Epsilon) {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The axis decides just the sign: Right to Up gives 90 about Forward and -90 about Back.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Shortening the gap to maxSpeed * smoothTime is what limits the speed; springTarget moves
    // closer to match.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 springTarget = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = springTarget + (change + temp) * decay;

    // Never overshoot: a step that crosses the target lands on it and stops.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Zero();
    }
    return output;
}

}  // namespace engine

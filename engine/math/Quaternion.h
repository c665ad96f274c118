#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w). Euler angles are degrees, applied z first, then x,
// then y (so Euler(0, 0, a) is a turn of a degrees in the screen plane, counter-clockwise), and are
// read back each in [0, 360). == compares rotations (|dot| > 0.999999), Equals compares components.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // |dot| above this counts as the same rotation.
    static constexpr float kDotEqualityThreshold = 0.999999f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Raw component write; the caller keeps the quaternion normalised if it needs to be.
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    float operator[](int index) const;
    float& operator[](int index);

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A turn about the z axis alone: the 2D rotation of everything in the arena plane.
    static Quaternion EulerZ(float zDegrees);
    // Each component in [0, 360), e.g. Euler(-90, 0, 0) reads (270, 0, 0). At x = +-90 the y and z
    // turns are about the same axis; the whole turn is then reported in y and z reads 0.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

    // Axis need not be unit length; a zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle in [0, 360] degrees and a unit axis ((1, 0, 0) for the identity).
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // The shortest turn taking direction from onto direction to. Opposite directions turn 180 degrees
    // about the axis perpendicular to from that is closest to z, so turns in the arena plane stay in it.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
    // Rotation whose forward (z) axis points along forward and whose up axis lies towards upwards.
    // A zero forward gives the identity; an upwards parallel to forward falls back to the shortest turn.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    void SetLookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up()) {
        *this = LookRotation(forward, upwards);
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations (0..180); 0 when they compare equal.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Spherical interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, landing exactly on to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float dot = Dot(a, b);
        return (dot < 0.0f ? -dot : dot) > kDotEqualityThreshold;
    }

    // Applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    // Rotates a point or direction.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
};

}  // namespace engine

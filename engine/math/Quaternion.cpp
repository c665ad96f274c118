/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and pairs of directions,
 * and measures and blends them. The conversions mostly work in double and narrow to float at the
 * end. A quaternion and its negative are the same rotation, so Angle and the interpolations look
 * at the sign or size of the dot product before using it. Normalize is the shared last step of the
 * blends and of LookRotation, and RotateTowards is built from Angle and SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Angles wrapped into [0, 360); a tiny negative angle that rounds up to 360 reads 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its first argument, so 450 becomes 90 but -90 stays -90 and needs the
    // added turn to read 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    float result = static_cast<float>(wrapped);
    // Must follow the narrowing: 359.999999999 is below 360 as a double but becomes 360 as a
    // float.
    return result >= 360.0f ? 0.0f : result;
}

Quaternion FromDoubles(double x, double y, double z, double w) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

}  // namespace

// Borrows the switch of the non-const overload and only reads through it, so both throw for an
// index outside 0 to 3.
float Quaternion::operator[](int index) const {
    return const_cast<Quaternion&>(*this)[index];
}

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw IndexOutOfRangeException("Invalid Quaternion index!");
    }
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // q = qy * qx * qz, worked in double so that round trips through EulerAngles stay tight.
    const double hx = xDegrees * kDegToRadD * 0.5;
    const double hy = yDegrees * kDegToRadD * 0.5;
    const double hz = zDegrees * kDegToRadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // The product written out. Euler(0, 0, 90) has sz = cz = 0.7071, sx = sy = 0 and cx = cy = 1,
    // giving (0, 0, 0.7071, 0.7071).
    return FromDoubles(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                       cy * cx * cz + sy * sx * sz);
}

// Equals Euler(0, 0, zDegrees) with the x and y terms dropped, which saves four trigonometric
// calls.
Quaternion Quaternion::EulerZ(float zDegrees) {
    const double hz = zDegrees * kDegToRadD * 0.5;
    return FromDoubles(0.0, 0.0, std::sin(hz), std::cos(hz));
}

// Normalises in double first, so a quaternion that has drifted from unit length still reads
// correctly; an all-zero one reads as no rotation.
Vector3 Quaternion::EulerAngles() const {
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) {
        return Vector3::Zero();
    }
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Rotation matrix entries of R = Ry * Rx * Rz that the decomposition needs.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qz * qw);
    const double m02 = 2.0 * (qx * qz + qy * qw);
    const double m10 = 2.0 * (qx * qy + qz * qw);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qx * qw);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m10 and m11 are cos x times sin z and cos z, so this root is |cos x| and ex stays within -90
    // to 90. A larger x comes back as an equivalent triple: Euler(100, 0, 0) reads about (80, 180,
    // 180).
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey = 0.0;
    double ez = 0.0;
    // Near x = +-90 the entries used here vanish and atan2 would return noise. The other branches
    // use m00 and m01 instead, so Euler(90, 30, 10) reads about (90, 20, 0).
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else if (m12 < 0.0) {  // x = +90: only y - z is defined
        ey = std::atan2(m01, m00);
    } else {  // x = -90: only y + z is defined
        ey = std::atan2(-m01, m00);
    }
    return {WrapDegrees(ex * kRadToDegD), WrapDegrees(ey * kRadToDegD), WrapDegrees(ez * kRadToDegD)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double length =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (length < 1e-12) {
        return Identity();
    }
    const double half = degrees * kDegToRadD * 0.5;
    // Dividing the sine by the length normalises the axis in the same step: 90 degrees about (0,
    // 0, 2) gives s = 0.3536 and z = 0.7071.
    const double s = std::sin(half) / length;
    return FromDoubles(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // Rounding can leave w just beyond 1, where acos returns NaN. A negative w gives more than 180
    // degrees: -0.7071 reads 270.
    const double cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = static_cast<float>(2.0 * std::acos(cw) * kRadToDegD);
    const double s = std::sqrt(1.0 - cw * cw);
    // s is the sine of the half angle. Near 0 or 360 degrees it vanishes and the axis is
    // undefined, so a fixed one is reported.
    if (s < 1e-6) {
        axis = Vector3::Right();
        return;
    }
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float dot = Vector3::Dot(a, b);
    if (dot >= 1.0f - 1e-6f) {
        return Identity();
    }
    // Near opposite directions both the cross product and 1 + dot vanish, so an axis is built by
    // removing from z its part along a, or from x when a lies along z. w = 0 is the cosine of half
    // of 180 degrees.
    if (dot <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Forward() - a * a.z;
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Right() - a * a.x;
        }
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); their ratio is the tangent
    // of the half angle, so normalising is enough. From x to y gives (0, 0, 1, 1), a 90 degree
    // turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    Vector3 right = Vector3::Cross(upwards, f);
    if (right.SqrMagnitude() < 1e-12f) {
        return FromToRotation(Vector3::Forward(), f);
    }
    right = right / right.Magnitude();
    // f and right are unit length and perpendicular, so up needs no normalising. It can differ
    // from upwards, which only settles the roll about f.
    const Vector3 up = Vector3::Cross(f, right);

    // Columns right, up, f form the rotation matrix; convert it to a quaternion (Shepperd's method).
    const double m00 = right.x, m01 = up.x, m02 = f.x;
    const double m10 = right.y, m11 = up.y, m12 = f.y;
    const double m20 = right.z, m21 = up.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch takes the root for a component whose square is at least about a quarter, so s
    // stays near 2 or more and the divisions are stable. Forward (0, 0, -1) with the default
    // upwards gives diagonal (-1, 1, -1), takes the m11 branch with s = 4 and yields (0, 1, 0, 0).
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Normalize(FromDoubles(qx, qy, qz, qw));
}

// Expects unit inputs. Min keeps acos in its domain after rounding, and the threshold makes turns
// under about 0.16 degrees read as 0.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > kDotEqualityThreshold ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

// Dividing the conjugate by the squared length makes this a true inverse for non-unit input too:
// (0, 0, 0, 2) gives w = 0.5.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrNorm = Dot(q, q);
    if (sqrNorm == 0.0f) {
        return Identity();
    }
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    // Epsilon is the smallest positive float, so just a length of zero is caught, including one
    // whose squares underflowed.
    if (length < Mathf::Epsilon) {
        return Identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    // Negating one end leaves its rotation unchanged but selects the shorter arc; the sign is
    // carried into wb below.
    if (dot < 0.0) {
        dot = -dot;
        sign = -1.0;
    }
    double wa = 1.0 - t;
    double wb = t;
    // sinTheta approaches zero as the inputs meet, so turns under about 3.6 degrees keep the
    // linear weights. Halfway from 0 to 90 degrees about z, theta is 45 degrees and both weights
    // are 0.541, giving a 45 degree turn.
    if (dot < 0.9995) {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    // Nearly equal rotations use the linear weights; normalising keeps the result a rotation either way.
    return Normalize(
        FromDoubles(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Cheaper than Slerp but not constant in speed: a quarter of the way from 0 to 90 degrees about z
// gives about 21.6 degrees, not 22.5.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float wa = 1.0f - t;
    const float wb = Dot(a, b) < 0.0f ? -t : t;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero and returns to itself once Angle counts the two as equal. Otherwise
    // a 90 degree gap with a limit of 30 gives t = 1/3, and Min prevents overshoot.
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine

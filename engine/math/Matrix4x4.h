#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 float matrix for transforms (column vectors: p' = M * p, translation in column 3), built
// mostly with TRS. Stored column-major; (row, column) access.
struct Matrix4x4 {
    float m[16] = {};  // m[column * 4 + row]

    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Scale first, then rotation, then translation.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    // General inverse; a singular matrix gives Zero().
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    bool IsIdentity() const;

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point (TRS matrices): rotation, scale and translation, no divide.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Transform of a direction: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine

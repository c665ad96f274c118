/*
 * Implements the out-of-line part of a column-major 4x4 transform matrix. TRS is the single place
 * where a position, rotation and scale become a matrix, and Translate, Rotate and Scale call it
 * with neutral values for the parts they leave out. Results start from a default-constructed
 * matrix, which is all zero, so TRS writes just the entries that can be non-zero and Inverse can
 * return its result untouched for a singular input. The products then apply matrices to points,
 * directions or each other, with the right-hand operand acting first.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// A column is four neighbouring floats, so column 3 starts at m[12] and holds the translation. The
// index is used unchecked and must be 0 to 3.
Vector4 Matrix4x4::GetColumn(int column) const {
    const float* c = &m[column * 4];
    return {c[0], c[1], c[2], c[3]};
}

// A row is spread through storage with a stride of 4: row 1 reads m[1], m[5], m[9] and m[13].
Vector4 Matrix4x4::GetRow(int row) const {
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetColumn(int column, const Vector4& v) {
    float* c = &m[column * 4];
    c[0] = v.x;
    c[1] = v.y;
    c[2] = v.z;
    c[3] = v.w;
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

// Expects a unit quaternion, because the rotation terms are not divided by its length. Each
// rotation column is multiplied by one scale component, which equals Translate * Rotate * Scale
// without two matrix products. For a 90 degree turn about z, z and w are about 0.7071, so zz and
// wz are 1: column 0 becomes (0, 1, 0) * scale.x and column 1 becomes (-1, 0, 0) * scale.y.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x * 2.0f, yy = y * y * 2.0f, zz = z * z * 2.0f;
    const float xy = x * y * 2.0f, xz = x * z * 2.0f, yz = y * z * 2.0f;
    const float wx = w * x * 2.0f, wy = w * y * 2.0f, wz = w * z * 2.0f;
    Matrix4x4 r;
    r.m[0] = (1.0f - yy - zz) * scale.x;
    r.m[1] = (xy + wz) * scale.x;
    r.m[2] = (xz - wy) * scale.x;
    r.m[4] = (xy - wz) * scale.y;
    r.m[5] = (1.0f - xx - zz) * scale.y;
    r.m[6] = (yz + wx) * scale.y;
    r.m[8] = (xz + wy) * scale.z;
    r.m[9] = (yz - wx) * scale.z;
    r.m[10] = (1.0f - xx - yy) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    // m[3], m[7] and m[11] keep their initial zero, so the bottom row is (0, 0, 0, 1).
    // MultiplyPoint3x4 depends on that when it skips the divide.
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    return TRS(offset, Quaternion::Identity(), Vector3::One());
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion in double: TRS chains with small scales lose too much in float.
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = m[i];
    }
    // inv receives the adjugate, the transposed cofactors, in the same column-major layout as m.
    // Dividing it by the determinant gives the inverse.
    double inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // Reuses the cofactors already computed: column 0 of the matrix times row 0 of the adjugate is
    // the determinant.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // Compares with exact zero, not a tolerance, because small scales give tiny but valid
    // determinants: a uniform scale of 0.001 has one of about 1e-9.
    if (det == 0.0) {
        return r;
    }
    const double invDet = 1.0 / det;
    for (int i = 0; i < 16; ++i) {
        r.m[i] = static_cast<float>(inv[i] * invDet);
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = (*this)(column, row);
        }
    }
    return r;
}

// Expands along row 0; minor3 takes the 3x3 determinant of rows 1 to 3 in the three given columns.
// This works in float while Inverse works in double, so a zero here need not match the singular
// test there.
float Matrix4x4::Determinant() const {
    const auto& a = *this;
    auto minor3 = [&a](int c0, int c1, int c2) {
        return a(1, c0) * (a(2, c1) * a(3, c2) - a(2, c2) * a(3, c1)) -
               a(1, c1) * (a(2, c0) * a(3, c2) - a(2, c2) * a(3, c0)) +
               a(1, c2) * (a(2, c0) * a(3, c1) - a(2, c1) * a(3, c0));
    };
    return a(0, 0) * minor3(1, 2, 3) - a(0, 1) * minor3(0, 2, 3) + a(0, 2) * minor3(0, 1, 3) -
           a(0, 3) * minor3(0, 1, 2);
}

// The comparison is exact, so a matrix multiplied by its own inverse can fail this test through
// rounding alone.
bool Matrix4x4::IsIdentity() const {
    return *this == Identity();
}

// The fourth component of 1 brings in the translation. The point must not map to w = 0, as the
// divide is unconditional. For a TRS matrix w is 1, and MultiplyPoint3x4 gives the same point for
// less work.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    const float invW = 1.0f / r.w;
    return {r.x * invW, r.y * invW, r.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out column 3, as if v had w = 0. The result keeps the effect of scale and is not
// normalised.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Each entry is a row of a times a column of b, so a * b applies b first. The sum goes into a
// separate matrix, so assigning the result back to a or b is fine.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                             a(row, 3) * b(3, column);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// Exact per-element comparison: 0 equals -0, and a matrix holding a NaN is unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace engine

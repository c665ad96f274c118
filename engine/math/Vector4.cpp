/*
 * Indexes, normalises and steps 4D vectors. The const index operator borrows the mutable one,
 * which holds the single range check, and both throw for an index outside 0..3.
 */
#include "engine/math/Vector4.h"

#include "engine/base/Exceptions.h"

namespace engine {

float Vector4::operator[](int index) const {
    return const_cast<Vector4&>(*this)[index];
}

float& Vector4::operator[](int index) {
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
            throw IndexOutOfRangeException("Invalid Vector4 index!");
    }
}

Vector4 Vector4::Normalized() const {
    const float length = Magnitude();
    return length > kNormalizeEpsilon ? *this / length : Zero();
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // Equal points return before the division by their distance, which would be 0 / 0; a negative
    // step moves away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

}  // namespace engine

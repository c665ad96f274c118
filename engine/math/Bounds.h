#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its centre and half-size (extents): renderer and collider bounds,
// arena areas. All tests include the faces.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full size; extents become size / 2.
    constexpr Bounds(const Vector3& centerValue, const Vector3& size)
        : center(centerValue), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    constexpr bool Contains(const Vector3& point) const {
        const Vector3 min = Min();
        const Vector3 max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }
    // True when the boxes touch or overlap.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 min = Min(), max = Max(), otherMin = other.Min(), otherMax = other.Max();
        return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
               min.z <= otherMax.z && max.z >= otherMin.z;
    }
    // Grows the box to include the point or the other box.
    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    // Grows the full size by amount on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    // The point of the box nearest to point (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const {
        return Vector3::Min(Vector3::Max(point, Min()), Max());
    }
    float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace engine

/*
 * Tests points and rectangles against a rectangle, flipping negative sizes first when allowInverse
 * is set.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {

// The same area with a non-negative size.
Rect Absolute(const Rect& r) {
    return Rect::MinMaxRect(Mathf::Min(r.XMin(), r.XMax()), Mathf::Min(r.YMin(), r.YMax()),
                            Mathf::Max(r.XMin(), r.XMax()), Mathf::Max(r.YMin(), r.YMax()));
}

}  // namespace

// The far edges are excluded, so neighbours sharing an edge do not both contain a point on it.
bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    const Rect r = allowInverse ? Absolute(*this) : *this;
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

// Strict comparisons mean touching is not overlapping: 0 to 10 and 10 to 20 do not overlap.
bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? Absolute(*this) : *this;
    const Rect b = allowInverse ? Absolute(other) : other;
    return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
}

}  // namespace engine

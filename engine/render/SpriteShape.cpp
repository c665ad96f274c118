/*
 * Turns a shape description into a texture and a sprite by way of signed distances. SignedDistance
 * gives how far a point lies from the edge of the shape, negative inside, and Rasterise evaluates
 * it at each pixel centre to derive the alpha. Rasterise then sets a nine-slice border for rounded
 * rectangles and a collider outline for polygons, circles and capsules, the round ones by walking
 * the same distance field. Everything is in pixels from the bottom-left corner until the outline
 * is converted to sprite units.
 */
#include "engine/render/SpriteShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float lengthSquared = ab.SqrMagnitude();
    // Projects p on the line and clamps to the segment, so beyond an end the distance is measured
    // to that end point. A segment of zero length would divide by zero, so it is treated as the
    // point a.
    const float t =
        lengthSquared > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

// Takes the distance to the nearest edge and finds the sign by the even-odd rule: a ray towards
// positive x that crosses an odd number of edges started inside. Corners may therefore run in
// either direction.
float PolygonDistance(const Vector2& p, const std::vector<Vector2>& points) {
    float distance = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i by one and starts at the last corner, so the first edge handled is the one that
    // closes the polygon.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2& a = points[i];
        const Vector2& b = points[j];
        distance = std::min(distance, SegmentDistance(p, a, b));
        // The first test holds only when the edge spans p.y, which also keeps b.y - a.y from being
        // zero in the division. Because it is strict on one side, a corner shared by two edges is
        // not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -distance : distance;
}

}  // namespace

float SpriteShape::SignedDistance(const Vector2& p) const {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Vector2 centre{w * 0.5f, h * 0.5f};
    // Filled shapes keep half a pixel free at the border so their anti-aliased edge is not cut.
    const float inset = 0.5f;
    switch (kind) {
        case SpriteShapeKind::Rectangle: {
            const Vector2 half{w * 0.5f - inset, h * 0.5f - inset};
            const Vector2 d{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
            const Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
            // Outside, the first term is the distance to the nearest side or corner and the second
            // is zero; inside, the first is zero and the second is the negative distance to the
            // nearest side.
            return outside.Magnitude() + std::min(std::max(d.x, d.y), 0.0f);
        }
        case SpriteShapeKind::Circle: {
            // An ellipse when width and height differ; the distance is scaled to the shorter axis.
            const float rx = w * 0.5f - inset;
            const float ry = h * 0.5f - inset;
            const float r = std::min(rx, ry);
            // For 64x32, rx is 31.5 and ry is 15.5, so r is 15.5 and a point 31.5 to the right of
            // the centre scales to 15.5, giving distance 0.
            const Vector2 q{(p.x - centre.x) * r / rx, (p.y - centre.y) * r / ry};
            return q.Magnitude() - r;
        }
        case SpriteShapeKind::Capsule: {
            const bool horizontal = w >= h;
            const float radius = (horizontal ? h : w) * 0.5f - inset;
            // A capsule is a segment thickened by radius. For 64x32 the radius is 15.5 and half is
            // 16, so the segment runs from x 16 to 48 and the round ends reach 0.5 and 63.5.
            const float half = std::max((horizontal ? w : h) * 0.5f - inset - radius, 0.0f);
            const Vector2 a =
                horizontal ? Vector2{centre.x - half, centre.y} : Vector2{centre.x, centre.y - half};
            const Vector2 b =
                horizontal ? Vector2{centre.x + half, centre.y} : Vector2{centre.x, centre.y + half};
            return SegmentDistance(p, a, b) - radius;
        }
        case SpriteShapeKind::Polygon:
            // Fewer than three corners enclose nothing, so each point counts as far outside and a
            // filled shape comes out clear.
            return points.size() < 3 ? std::numeric_limits<float>::max() : PolygonDistance(p, points);
        case SpriteShapeKind::RoundedRectangle: {
            const Vector2 half{w * 0.5f - inset, h * 0.5f - inset};
            // The radius cannot exceed the smaller half extent, so an oversized value gives fully
            // rounded ends instead of a broken shape.
            const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
            const Vector2 d{std::abs(p.x - centre.x) - half.x + radius,
                            std::abs(p.y - centre.y) - half.y + radius};
            const Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
            return outside.Magnitude() + std::min(std::max(d.x, d.y), 0.0f) - radius;
        }
    }
    return std::numeric_limits<float>::max();
}

std::shared_ptr<Sprite> SpriteShape::Rasterise() const {
    if (width < 1 || height < 1) {
        throw ArgumentException("A sprite shape needs a positive size.");
    }
    auto texture = Texture2D::Create(width, height);
    texture->SetName(name);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = SignedDistance({x + 0.5f, y + 0.5f});
            // An outline is the band within half its width on either side of the edge; inverted
            // has no effect on it.
            const float edge = filled ? (inverted ? -d : d) : std::abs(d) - outlineWidth * 0.5f;
            // Spreads the edge over one pixel: distance -0.5 or less gives full coverage, 0 gives
            // half and 0.5 or more gives none.
            const float coverage = std::clamp(0.5f - edge, 0.0f, 1.0f);
            Color c = color;
            c.a *= coverage;
            pixels[static_cast<std::size_t>(y) * width + x] = Color32(c);
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                 pivot, pixelsPerUnit);
    sprite->SetName(name);
    if (kind == SpriteShapeKind::RoundedRectangle) {
        // A radius of 8 gives a border of 9 when filled, or 10 with an outline 2 pixels wide. The
        // limit of half the size below keeps opposite borders from overlapping.
        const float edge =
            std::ceil(std::max(cornerRadius, 0.0f) + 1.0f + (filled ? 0.0f : outlineWidth * 0.5f));
        const float x = std::min(edge, std::floor(width * 0.5f));
        const float y = std::min(edge, std::floor(height * 0.5f));
        sprite->SetBorder({x, y, x, y});
    }
    // The collider outline follows the shape (a polygon, or a 16-sided ring for round shapes).
    std::vector<Vector2> outline;
    const Vector2 origin = sprite->Pivot();
    auto toLocal = [&](const Vector2& pixel) { return (pixel - origin) / pixelsPerUnit; };
    if (kind == SpriteShapeKind::Polygon && points.size() >= 3) {
        for (const Vector2& point : points) {
            outline.push_back(toLocal(point));
        }
    } else if (kind == SpriteShapeKind::Circle || kind == SpriteShapeKind::Capsule) {
        const int segments = 16;
        for (int i = 0; i < segments; ++i) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / segments;
            const Vector2 dir{std::cos(angle), std::sin(angle)};
            // Walk out from the centre to the edge along the direction.
            Vector2 p{width * 0.5f, height * 0.5f};
            const float step = 0.25f;
            // Stops at the last point still inside, at most a quarter pixel short of the edge; the
            // bounds tests end the walk at the border of the texture.
            while (SignedDistance(p + dir * step) < 0.0f && p.x > 0 && p.y > 0 && p.x < width &&
                   p.y < height) {
                p += dir * step;
            }
            outline.push_back(toLocal(p));
        }
    }
    // Rectangles, rounded rectangles and polygons with too few corners leave the outline empty,
    // and the sprite keeps the physics shape it was created with.
    if (!outline.empty()) {
        sprite->OverridePhysicsShape({outline});
    }
    return sprite;
}

}  // namespace engine

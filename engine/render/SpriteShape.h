#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteShapeKind { Rectangle, Circle, Capsule, Polygon, RoundedRectangle };

// A procedural sprite as content describes it: a filled or outlined shape with a colour, sized in
// pixels. Rasterise turns it into a texture and sprite at load, with anti-aliased edges, so that
// readable pixels, pivot and pixels-per-unit behave as for an image. Content and tests build these.
struct SpriteShape {
    std::string name = "Shape";
    SpriteShapeKind kind = SpriteShapeKind::Rectangle;
    // Size of the texture in pixels; a capsule is rounded along its longer side.
    int width = 64;
    int height = 64;
    Color color = Color::White();
    bool filled = true;
    // Filled shapes: fill everything outside the shape instead, leaving the shape a clear hole (for
    // masks that cover all but a hole).
    bool inverted = false;
    float outlineWidth = 2.0f;  // pixels, when not filled
    // Polygon corners in pixels from the bottom-left corner of the texture.
    std::vector<Vector2> points;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // RoundedRectangle: the corner radius in pixels. Its sprite gets a nine-slice border of the
    // radius plus the anti-aliased pixel (and the outline), so sliced images keep round corners at
    // any size.
    float cornerRadius = 8.0f;

    std::shared_ptr<Sprite> Rasterise() const;
    // Signed distance in pixels from the shape's edge (negative inside) at a pixel-space point.
    float SignedDistance(const Vector2& point) const;
};

}  // namespace engine

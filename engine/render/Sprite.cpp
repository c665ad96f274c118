/*
 * Builds sprites over a texture and derives their geometry from three stored values: the pixel
 * rectangle, the pixel pivot and the scale. Create checks its input first, so the divisions by
 * scale elsewhere rely on it being positive. LocalCorners is the common source for the bounds and
 * for the default collider outline.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Exceptions.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) {
        throw ArgumentNullException("texture");
    }
    // Rectangles touching the texture's edge are allowed, but an empty one is refused; code that
    // divides by the rectangle's size depends on that.
    if (rect.x < 0 || rect.y < 0 || rect.XMax() > static_cast<float>(texture->Width()) ||
        rect.YMax() > static_cast<float>(texture->Height()) || rect.width <= 0 || rect.height <= 0) {
        throw ArgumentException("Could not create sprite: rect is outside the texture");
    }
    if (pixelsPerUnit <= 0.0f) {
        throw ArgumentException("pixelsPerUnit must be positive");
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    // The pivot arrives normalised and is kept in pixels: (0.5, 0.5) on a 200 by 100 rectangle
    // becomes (100, 50).
    sprite->_pivot = {pivot.x * rect.width, pivot.y * rect.height};
    sprite->_pixelsPerUnit = pixelsPerUnit;
    Vector2 corners[4];
    // Corners can be computed only once the rectangle, pivot and scale are set, so this has to
    // follow those assignments.
    sprite->LocalCorners(corners);
    sprite->_physicsShapes = {{corners[0], corners[1], corners[2], corners[3]}};
    return sprite;
}

void Sprite::LocalCorners(Vector2 (&corners)[4]) const {
    // The pivot is the local origin. With a 200 by 100 rectangle, pivot (100, 50) and 100 pixels
    // per unit, x runs from -1 to 1 and y from -0.5 to 0.5.
    const float left = -_pivot.x / _pixelsPerUnit;
    const float bottom = -_pivot.y / _pixelsPerUnit;
    const float right = (_rect.width - _pivot.x) / _pixelsPerUnit;
    const float top = (_rect.height - _pivot.y) / _pixelsPerUnit;
    corners[0] = {left, bottom};
    corners[1] = {right, bottom};
    corners[2] = {right, top};
    corners[3] = {left, top};
}

Bounds Sprite::GetBounds() const {
    Vector2 corners[4];
    LocalCorners(corners);
    Bounds bounds;
    // Corners 0 and 2 are the bottom-left and top-right, hence the minimum and maximum.
    bounds.SetMinMax(Vector3(corners[0]), Vector3(corners[2]));
    return bounds;
}

Rect Sprite::UvRect() const {
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

int Sprite::GetPhysicsShapePointCount(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= GetPhysicsShapeCount()) {
        throw ArgumentOutOfRangeException("shapeIdx");
    }
    return static_cast<int>(_physicsShapes[shapeIndex].size());
}

int Sprite::GetPhysicsShape(int shapeIndex, std::vector<Vector2>& points) const {
    if (shapeIndex < 0 || shapeIndex >= GetPhysicsShapeCount()) {
        throw ArgumentOutOfRangeException("shapeIdx");
    }
    // Replaces whatever the caller's vector held.
    points = _physicsShapes[shapeIndex];
    return static_cast<int>(points.size());
}

}  // namespace engine

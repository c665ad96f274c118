#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture drawn as a quad: the rectangle in pixels, a pivot in pixels from the
// rectangle's bottom-left corner and a pixels-per-unit scale. Images and procedural shapes both
// become sprites; atlases hold many over one texture. Shared through std::shared_ptr by renderers,
// masks and the game; Destroy marks it gone (renderers then draw nothing) while holders still have it.
class Sprite {
public:
    // pivot is normalised (0.5, 0.5 = centre). Rect outside the texture raises ArgumentException.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::shared_ptr<Texture2D>& GetTexture() const noexcept { return _texture; }
    const Rect& GetRect() const noexcept { return _rect; }
    const Rect& TextureRect() const noexcept { return _rect; }
    // Pixels from the bottom-left corner of the rect.
    const Vector2& Pivot() const noexcept { return _pivot; }
    float PixelsPerUnit() const noexcept { return _pixelsPerUnit; }
    // Local bounds in world units around the pivot.
    Bounds GetBounds() const;
    // UV rectangle (normalised) inside the texture.
    Rect UvRect() const;
    // Local corner positions (bottom-left, bottom-right, top-right, top-left) in world units.
    void LocalCorners(Vector2 (&corners)[4]) const;
    // The nine-slice border in pixels (x left, y bottom, z right, w top): sliced images keep these
    // edges at their pixel size and stretch only the middle. Zero by default.
    const Vector4& Border() const noexcept { return _border; }
    void SetBorder(const Vector4& border) noexcept { _border = border; }

    // Outlines used to build colliders, local units around the pivot. A sprite made from an image
    // gets its rectangle; procedural shapes set their own outline.
    int GetPhysicsShapeCount() const noexcept { return static_cast<int>(_physicsShapes.size()); }
    int GetPhysicsShapePointCount(int shapeIndex) const;
    int GetPhysicsShape(int shapeIndex, std::vector<Vector2>& points) const;
    void OverridePhysicsShape(std::vector<std::vector<Vector2>> shapes) {
        _physicsShapes = std::move(shapes);
    }

    bool IsDestroyed() const noexcept { return _destroyed; }
    void Destroy() noexcept { _destroyed = true; }

private:
    Sprite() = default;

    std::string _name;
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
    std::vector<std::vector<Vector2>> _physicsShapes;
    bool _destroyed = false;
};

}  // namespace engine

/*
 * Draws a sprite's quad in world space. WorldCorners applies the flips and then the transform, and
 * both GetBounds and Emit use it, so the bounds match what is drawn. It reads the sprite
 * unchecked, so one must be set before it or Emit is called.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderBounds.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vector3 (&corners)[4]) const {
    Vector2 local[4];
    _sprite->LocalCorners(local);
    const Transform& t = GetTransform();
    for (int i = 0; i < 4; ++i) {
        // Negating a local coordinate mirrors about the pivot, not the quad's middle: with x from
        // -1 to 3, a flip gives 1 to -3.
        const Vector3 p{_flipX ? -local[i].x : local[i].x, _flipY ? -local[i].y : local[i].y, 0.0f};
        corners[i] = t.TransformPoint(p);
    }
}

Bounds SpriteRenderer::GetBounds() const {
    if (!HasGeometry()) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    Vector3 corners[4];
    WorldCorners(corners);
    return RenderBounds::Of(corners, 4);
}

const Texture* SpriteRenderer::MainTexture() const {
    return HasGeometry() ? static_cast<const Texture*>(_sprite->GetTexture().get()) : nullptr;
}

void SpriteRenderer::Emit(DrawSink& sink, const Camera& camera) {
    (void)camera;
    Vector3 corners[4];
    WorldCorners(corners);
    // Flipping mirrors the corners, so the uv corners follow them and the image mirrors.
    sink.AddQuad(corners, _sprite->UvRect(), Color32(_color));
}

}  // namespace engine

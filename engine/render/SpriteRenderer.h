#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad at its transform, tinted by a colour, optionally mirrored on x or y
// (a negative scale mirrors as well). The game swaps sprites and tweens the colour and alpha.
class SpriteRenderer final : public ComponentT<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;

    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) noexcept { _color = color; }
    bool FlipX() const noexcept { return _flipX; }
    void SetFlipX(bool flip) noexcept { _flipX = flip; }
    bool FlipY() const noexcept { return _flipY; }
    void SetFlipY(bool flip) noexcept { _flipY = flip; }

    Bounds GetBounds() const override;
    bool HasGeometry() const override { return _sprite && !_sprite->IsDestroyed(); }
    void Emit(DrawSink& sink, const Camera& camera) override;
    const Texture* MainTexture() const override;

    // World corners of the drawn quad (bottom-left, bottom-right, top-right, top-left).
    void WorldCorners(Vector3 (&corners)[4]) const;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine

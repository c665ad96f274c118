#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

// Random points on a sprite's opaque pixels: blood spots of weapons land on one of them. Points are
// texture pixels (rows from the bottom), which match the sprite's own pixels only when it covers its
// whole texture.
class SpriteExtensions {
public:
    // Every pixel with a non-zero alpha, the last one found first; the texture must be readable.
    static std::vector<engine::Vector2> GetOpaquePoints(const engine::Sprite& sprite);
    // One of the points, as a local position scaled by `scale`; an empty list raises
    // ArgumentOutOfRangeException.
    static engine::Vector2 GetRandomLocalPosition(const engine::Sprite& sprite,
                                                  const std::vector<engine::Vector2>& opaquePoints,
                                                  const engine::Vector2& scale);
    // Any pixel of the texture, as a local position.
    static engine::Vector2 GetRandomLocalPosition(const engine::Sprite& sprite, const engine::Vector2& scale);

private:
    static engine::Vector2 GetLocalPosition(const engine::Vector2& pixel, const engine::Vector2& pivot,
                                            float pixelsPerUnit, const engine::Vector2& scale);
};

/*
 * Turns texture pixels of a sprite into positions relative to its pivot. GetOpaquePoints scans the
 * pixel data into a list that one GetRandomLocalPosition draws from; the other draws from the full
 * texture rectangle and needs no readable pixels. Both end in GetLocalPosition, and a sprite
 * without a texture raises ArgumentNullException wherever its texture is read.
 */
#include "game/Scripts/Utils/Common/Extensions/SpriteExtensions.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "game/Scripts/Utils/Common/Extensions/ListExtensions.h"

namespace {

const engine::Texture2D& TextureOf(const engine::Sprite& sprite) {
    const auto& texture = sprite.GetTexture();
    if (texture == nullptr) {
        throw engine::ArgumentNullException("texture");
    }
    return *texture;
}

// TextureOf rules out a null texture first, so IsReadable can be asked of it here.
const engine::Texture2D& ReadableTexture(const engine::Sprite& sprite) {
    const engine::Texture2D* texture = &TextureOf(sprite);
    if (!texture->IsReadable()) {
        throw engine::InvalidOperationException("The texture of the sprite is not readable.");
    }
    return *texture;
}

}  // namespace

std::vector<engine::Vector2> SpriteExtensions::GetOpaquePoints(const engine::Sprite& sprite) {
    const engine::Texture2D& texture = ReadableTexture(sprite);
    const auto& pixels = texture.GetPixels32();
    const auto width = static_cast<std::size_t>(texture.Width());
    std::vector<engine::Vector2> points;
    // Collected as on a stack: the last opaque pixel comes first.
    for (std::size_t i = pixels.size(); i-- > 0;) {
        if (pixels[i].a != 0) {
            // Pixels lie row after row: in a texture 64 wide, index 130 is column 130 % 64 = 2 of
            // row 130 / 64 = 2.
            points.emplace_back(static_cast<float>(i % width), static_cast<float>(i / width));
        }
    }
    return points;
}

engine::Vector2 SpriteExtensions::GetRandomLocalPosition(const engine::Sprite& sprite,
                                                         const std::vector<engine::Vector2>& opaquePoints,
                                                         const engine::Vector2& scale) {
    const engine::Vector2 point = Utils::Common::Extensions::ListExtensions::GetRandom(opaquePoints);
    return GetLocalPosition(point, sprite.Pivot(), sprite.PixelsPerUnit(), scale);
}

engine::Vector2 SpriteExtensions::GetRandomLocalPosition(const engine::Sprite& sprite,
                                                         const engine::Vector2& scale) {
    const engine::Texture2D& texture = TextureOf(sprite);
    const int x = engine::Random::Range(0, texture.Width());
    const int y = engine::Random::Range(0, texture.Height());
    return GetLocalPosition({static_cast<float>(x), static_cast<float>(y)}, sprite.Pivot(),
                            sprite.PixelsPerUnit(), scale);
}

// The offset from the pivot, in pixels, becomes units and is then scaled per axis: pivot (32, 32),
// 100 pixels per unit and scale (1, 2) take pixel (42, 12) to (0.1, -0.4).
engine::Vector2 SpriteExtensions::GetLocalPosition(const engine::Vector2& pixel, const engine::Vector2& pivot,
                                                   float pixelsPerUnit, const engine::Vector2& scale) {
    return {(pixel.x - pivot.x) / pixelsPerUnit * scale.x, (pixel.y - pivot.y) / pixelsPerUnit * scale.y};
}

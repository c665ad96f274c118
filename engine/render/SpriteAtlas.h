#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Many sprites packed over one texture. Like the packed atlases the game was written against, the
// sprites handed out are copies named after the packed sprite with "(Clone)" appended, which the
// batching code relies on when it matches sprites to material textures.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::shared_ptr<Texture2D> texture) : _texture(std::move(texture)) {}

    const std::shared_ptr<Texture2D>& GetTexture() const noexcept { return _texture; }
    // Adds a sprite over the atlas texture (rect in pixels).
    void Add(std::string name, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
             float pixelsPerUnit = 100.0f);
    int SpriteCount() const noexcept { return static_cast<int>(_sprites.size()); }
    // Copies of every packed sprite.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;
    // A copy of the sprite of that name (with or without "(Clone)"), or nullptr.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

private:
    std::shared_ptr<Sprite> Copy(const Sprite& sprite) const;
    std::shared_ptr<Texture2D> _texture;
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

}  // namespace engine

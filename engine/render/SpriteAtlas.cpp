/*
 * Keeps named sprites over one shared texture and hands out copies of them. Add stores the
 * originals; GetSprites and GetSprite both go through Copy, so a caller that changes its sprite
 * leaves the packed one as it was.
 */
#include "engine/render/SpriteAtlas.h"

namespace engine {

void SpriteAtlas::Add(std::string name, const Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
    auto sprite = Sprite::Create(_texture, rect, pivot, pixelsPerUnit);
    sprite->SetName(std::move(name));
    _sprites.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAtlas::Copy(const Sprite& sprite) const {
    const Rect& r = sprite.GetRect();
    // Create expects a normalised pivot while the sprite holds pixels, so it is divided back: 100
    // in a width of 200 gives 0.5. The width and height cannot be zero, as Create refused that
    // when the sprite was added.
    auto copy = Sprite::Create(_texture, r, {sprite.Pivot().x / r.width, sprite.Pivot().y / r.height},
                               sprite.PixelsPerUnit());
    copy->SetName(sprite.Name() + "(Clone)");
    return copy;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<std::shared_ptr<Sprite>> copies;
    copies.reserve(_sprites.size());
    for (const auto& sprite : _sprites) {
        copies.push_back(Copy(*sprite));
    }
    return copies;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    constexpr std::string_view suffix = "(Clone)";
    // Lets a copy's own name find its source: "Hero(Clone)" is looked up as "Hero".
    if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
        name.remove_suffix(suffix.size());
    }
    for (const auto& sprite : _sprites) {
        if (sprite->Name() == name) {
            return Copy(*sprite);
        }
    }
    return nullptr;
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites named by category and label ("Mouth" / "Smile"), so a character can swap a part's look
// by label while keeping its category. Shared through std::shared_ptr by SpriteLibrary components.
class SpriteLibraryAsset {
public:
    // Adds or replaces the sprite under the category and label.
    void AddCategoryLabel(std::shared_ptr<Sprite> sprite, std::string_view category, std::string_view label);
    // nullptr when the pair is unknown.
    std::shared_ptr<Sprite> GetSprite(std::string_view category, std::string_view label) const;
    std::vector<std::string> GetCategoryNames() const;
    std::vector<std::string> GetCategoryLabelNames(std::string_view category) const;

private:
    struct Entry {
        std::string category;
        std::string label;
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/scene/ComponentT.h"

namespace engine {

// Sets the SpriteRenderer on its object to the sprite of a category and label in the nearest
// SpriteLibrary above it. Changing the label (keeping the category) swaps the sprite at once; an
// unknown pair leaves the current sprite and returns false.
class SpriteResolver final : public ComponentT<SpriteResolver> {
public:
    const std::string& GetCategory() const noexcept { return _category; }
    const std::string& GetLabel() const noexcept { return _label; }
    bool SetCategoryAndLabel(std::string_view category, std::string_view label);
    // Applies the current pair again (after the library changed).
    bool ResolveSpriteToSpriteRenderer();

    void OnEnable() override { ResolveSpriteToSpriteRenderer(); }

private:
    std::string _category;
    std::string _label;
};

}  // namespace engine

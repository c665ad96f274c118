/*
 * Holds sprites in a flat list of category and label pairs, searched from the front.
 * AddCategoryLabel keeps each pair unique, which lets GetSprite stop at the first match and
 * GetCategoryLabelNames list labels without checking for repeats.
 */
#include "engine/render/SpriteLibraryAsset.h"

#include <algorithm>

namespace engine {

void SpriteLibraryAsset::AddCategoryLabel(std::shared_ptr<Sprite> sprite, std::string_view category,
                                          std::string_view label) {
    for (Entry& entry : _entries) {
        if (entry.category == category && entry.label == label) {
            // A replaced sprite keeps its entry's place, so the order of the listed names does not
            // change.
            entry.sprite = std::move(sprite);
            return;
        }
    }
    _entries.push_back({std::string(category), std::string(label), std::move(sprite)});
}

std::shared_ptr<Sprite> SpriteLibraryAsset::GetSprite(std::string_view category,
                                                      std::string_view label) const {
    for (const Entry& entry : _entries) {
        if (entry.category == category && entry.label == label) {
            // May itself be null, so a caller cannot tell a pair stored without a sprite from an
            // unknown pair.
            return entry.sprite;
        }
    }
    return nullptr;
}

std::vector<std::string> SpriteLibraryAsset::GetCategoryNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : _entries) {
        // Many entries share a category; each name is listed once, in order of first appearance.
        if (std::find(names.begin(), names.end(), entry.category) == names.end()) {
            names.push_back(entry.category);
        }
    }
    return names;
}

std::vector<std::string> SpriteLibraryAsset::GetCategoryLabelNames(std::string_view category) const {
    std::vector<std::string> labels;
    for (const Entry& entry : _entries) {
        if (entry.category == category) {
            labels.push_back(entry.label);
        }
    }
    return labels;
}

}  // namespace engine

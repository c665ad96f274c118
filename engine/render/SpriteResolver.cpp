/*
 * Picks a sprite from a library by category and label and puts it on this object's SpriteRenderer.
 * False means nothing was changed on the renderer, which keeps its previous sprite.
 */
#include "engine/render/SpriteResolver.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool SpriteResolver::SetCategoryAndLabel(std::string_view category, std::string_view label) {
    // Stored before resolving, so after a failure the choice is kept and
    // ResolveSpriteToSpriteRenderer can be called again once a library is in place.
    _category = category;
    _label = label;
    return ResolveSpriteToSpriteRenderer();
}

bool SpriteResolver::ResolveSpriteToSpriteRenderer() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    const SpriteLibrary* library = GetComponentInParent<SpriteLibrary>(true);
    if (renderer == nullptr || library == nullptr || !library->GetSpriteLibraryAsset()) {
        return false;
    }
    auto sprite = library->GetSpriteLibraryAsset()->GetSprite(_category, _label);
    if (!sprite) {
        return false;
    }
    renderer->SetSprite(std::move(sprite));
    return true;
}

}  // namespace engine

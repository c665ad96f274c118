#pragma once

#include <memory>

#include "engine/render/SpriteLibraryAsset.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Gives the sprite resolvers on this object and below it the library they pick from.
class SpriteLibrary final : public ComponentT<SpriteLibrary, Component> {
public:
    const std::shared_ptr<SpriteLibraryAsset>& GetSpriteLibraryAsset() const noexcept { return _asset; }
    void SetSpriteLibraryAsset(std::shared_ptr<SpriteLibraryAsset> asset) { _asset = std::move(asset); }

private:
    std::shared_ptr<SpriteLibraryAsset> _asset;
};

}  // namespace engine

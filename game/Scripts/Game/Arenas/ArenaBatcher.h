#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/ComponentT.h"

namespace Game::Arenas {

// Lets the arena's meshes draw from one atlas: at start every mesh below the arena gets its UVs
// mapped into the atlas rectangle of the sprite named after its material's texture, and the batch
// material takes the atlas texture.
class ArenaBatcher : public engine::ComponentT<ArenaBatcher> {
public:
    std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
    std::shared_ptr<engine::Material> batchMaterial;
    // The atlas's sprites (copies named "<sprite>(Clone)"), collected at start.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    // Fails (InvalidOperationException) when a renderer's texture has no matching atlas sprite.
    void Start() override;
};

}  // namespace Game::Arenas

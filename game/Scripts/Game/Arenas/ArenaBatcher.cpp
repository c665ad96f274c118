/*
 * Rewrites the UVs of every child mesh once, so that they address an atlas page instead of a
 * texture of their own. Start collects the atlas sprites, points the batch material at their
 * texture, then pairs each mesh with a sprite through its material's texture name. A second run
 * would squeeze UVs that are already mapped.
 */
#include "game/Scripts/Game/Arenas/ArenaBatcher.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Game::Arenas {

void ArenaBatcher::Start() {
    sprites = spriteAtlas ? spriteAtlas->GetSprites() : std::vector<std::shared_ptr<engine::Sprite>>{};
    if (batchMaterial && !sprites.empty()) {
        // The first sprite stands for all of them, which relies on the atlas having a single
        // texture.
        batchMaterial->SetMainTexture(sprites.front()->GetTexture());
    }
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        auto* renderer = filter->GetGameObject().GetComponent<engine::MeshRenderer>();
        const std::shared_ptr<engine::Mesh>& shared = filter->SharedMesh();
        if (renderer == nullptr || !shared) {
            continue;
        }
        const auto& material = renderer->SharedMaterial();
        const auto texture = material ? material->MainTexture() : nullptr;
        // A texture named "Wall" looks for "Wall(Clone)"; without a material or texture the name
        // is just "(Clone)".
        const std::string wanted = (texture ? texture->Name() : std::string()) + "(Clone)";
        std::shared_ptr<engine::Sprite> sprite;
        for (const auto& candidate : sprites) {
            if (candidate->Name() == wanted) {
                sprite = candidate;
                break;
            }
        }
        if (!sprite) {
            // Meshes handled before this one keep their new UVs.
            throw engine::InvalidOperationException("No atlas sprite " + wanted + " for " +
                                                    filter->GetGameObject().Name());
        }
        // The sprite's atlas rectangle: uv1 its top-right corner, uv2 its bottom-left one.
        const engine::Rect rect = sprite->UvRect();
        const engine::Vector2 uv1(rect.XMax(), rect.YMax());
        const engine::Vector2 uv2(rect.XMin(), rect.YMin());
        std::vector<engine::Vector2> mapped;
        mapped.reserve(shared->Uv().size());
        for (const engine::Vector2& uv : shared->Uv()) {
            // Linear mapping from 0..1 into the rectangle: with x from 0.25 to 0.75, a u of 0.5
            // becomes 0.5 and a u of 1 becomes 0.75.
            mapped.emplace_back(uv2.x + (uv1.x - uv2.x) * uv.x, uv2.y + (uv1.y - uv2.y) * uv.y);
        }
        // A new mesh, because other filters may use the shared one with another sprite.
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(shared->Vertices());
        mesh->SetTriangles(shared->Triangles());
        mesh->SetColors32(shared->Colors32());
        mesh->SetUv(mapped);
        mesh->RecalculateBounds();
        filter->SetSharedMesh(std::move(mesh));
    }
}

}  // namespace Game::Arenas

/*
 * Replaces the mesh with four tinted copies, shifted to the diagonal corners of the distance,
 * followed by the untouched original. The vertex and index counts grow fivefold.
 */
#include "engine/ui/Outline.h"

#include <cmath>

#include "engine/ui/UiMesh.h"

namespace engine {

void Outline::ModifyMesh(UiMesh& mesh) {
    if (mesh.vertices.empty()) {
        return;
    }
    // The copy must be taken before Clear, since all five passes read from it.
    const UiMesh original = mesh;
    mesh.Clear();
    const Vector2 offsets[4] = {{_distance.x, _distance.y},
                                {_distance.x, -_distance.y},
                                {-_distance.x, _distance.y},
                                {-_distance.x, -_distance.y}};
    const Color32 tint(_color);
    for (const Vector2& offset : offsets) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (UiVertex v : original.vertices) {
            v.position.x += offset.x;
            v.position.y += offset.y;
            // The tint fades with the graphic: a tint alpha of 128 on a vertex alpha of 128 gives
            // 64.
            const std::uint8_t alpha =
                _useGraphicAlpha ? static_cast<std::uint8_t>(std::lround(tint.a * (v.color.a / 255.0f)))
                                 : tint.a;
            v.color = Color32(tint.r, tint.g, tint.b, alpha);
            mesh.vertices.push_back(v);
        }
        for (std::uint32_t index : original.indices) {
            mesh.indices.push_back(base + index);
        }
    }
    // The original goes last so that its triangles are drawn over the copies.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), original.vertices.begin(), original.vertices.end());
    for (std::uint32_t index : original.indices) {
        mesh.indices.push_back(base + index);
    }
}

}  // namespace engine

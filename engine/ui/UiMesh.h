#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UiVertex {
    Vector3 position;  // in the graphic's local space
    Vector2 uv;
    Color32 color;
};

// The triangles a graphic draws, in its local space; effects beside it rewrite them before the
// canvas drawing turns them into world geometry.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners from the bottom-left, counter-clockwise; uv is (x, y, width, height).
    void AddQuad(const Rect& rect, const Rect& uv, Color32 color);
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);
};

}  // namespace engine

/*
 * Appends quads as four vertices and six indices, the rectangle overload expanding its two
 * rectangles into corners and passing them to the array overload.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, Color32 color) {
    const Vector2 corners[4] = {{rect.XMin(), rect.YMin()},
                                {rect.XMax(), rect.YMin()},
                                {rect.XMax(), rect.YMax()},
                                {rect.XMin(), rect.YMax()}};
    const Vector2 uvs[4] = {
        {uv.XMin(), uv.YMin()}, {uv.XMax(), uv.YMin()}, {uv.XMax(), uv.YMax()}, {uv.XMin(), uv.YMax()}};
    AddQuad(corners, uvs, color);
}

void UiMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
    // Taken before the vertices go in, so the indices are relative to this quad: with 8 vertices
    // present they are 8, 9, 10, 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({{corners[i].x, corners[i].y, 0.0f}, uvs[i], color});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine

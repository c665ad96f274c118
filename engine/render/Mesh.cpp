/*
 * Stores mesh data and keeps the local bounds in step with the vertices. Set vertices before
 * triangles, because indices are checked against the current vertex count.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Exceptions.h"
#include "engine/render/RenderBounds.h"

namespace engine {

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) {
        throw ArgumentException("Triangle index count must be a multiple of 3.");
    }
    // All indices are checked before anything is assigned, so a throw leaves the previous
    // triangles intact.
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size()) {
            throw ArgumentException("Mesh.triangles is out of bounds.");
        }
    }
    _triangles.assign(triangles.begin(), triangles.end());
}

void Mesh::Clear() {
    _vertices.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    // The name and the dynamic flag survive a clear.
    _bounds = Bounds();
}

void Mesh::RecalculateBounds() {
    _bounds = RenderBounds::Of(_vertices.data(), _vertices.size());
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangles with per-vertex positions, uvs and colours in the owner's local space. Meshes the game
// rewrites every frame are marked dynamic (the back-ends stream them either way). Shared through
// std::shared_ptr by mesh filters.
class Mesh {
public:
    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& Vertices() const noexcept { return _vertices; }
    void SetVertices(std::span<const Vector3> vertices);
    const std::vector<Vector2>& Uv() const noexcept { return _uv; }
    void SetUv(std::span<const Vector2> uv) { _uv.assign(uv.begin(), uv.end()); }
    const std::vector<Color32>& Colors32() const noexcept { return _colors; }
    void SetColors32(std::span<const Color32> colors) { _colors.assign(colors.begin(), colors.end()); }
    const std::vector<int>& Triangles() const noexcept { return _triangles; }
    // Indices must be in range of the vertices and come in threes (ArgumentException otherwise).
    void SetTriangles(std::span<const int> triangles);
    void Clear();
    void MarkDynamic() noexcept { _dynamic = true; }
    bool IsDynamic() const noexcept { return _dynamic; }
    void RecalculateBounds();
    const Bounds& GetBounds() const noexcept { return _bounds; }

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uv;
    std::vector<Color32> _colors;
    std::vector<int> _triangles;
    Bounds _bounds;
    bool _dynamic = false;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public ComponentT<MeshFilter, Component> {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const noexcept { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // The mesh, created empty on first use.
    const std::shared_ptr<Mesh>& GetMesh();

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine

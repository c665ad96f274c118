#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its material, at the object's
// transform. Skeleton rigs and procedural effects (water surfaces, arcs) draw through it.
class MeshRenderer final : public ComponentT<MeshRenderer, Renderer> {
public:
    Bounds GetBounds() const override;
    bool HasGeometry() const override;
    void Emit(DrawSink& sink, const Camera& camera) override;

private:
    const Mesh* CurrentMesh() const;
};

}  // namespace engine

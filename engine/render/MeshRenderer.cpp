/*
 * Draws the mesh held by the MeshFilter on the same object. Every query goes through CurrentMesh,
 * so a mesh swapped on the filter takes effect at the next call. Emit moves the vertices into
 * world space and copies the triangles to the sink.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderBounds.h"
#include "engine/scene/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::CurrentMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // SharedMesh is used instead of GetMesh so that a query does not create an empty mesh. The
    // pointer is borrowed; the filter keeps ownership.
    return filter != nullptr ? filter->SharedMesh().get() : nullptr;
}

bool MeshRenderer::HasGeometry() const {
    const Mesh* mesh = CurrentMesh();
    return mesh != nullptr && !mesh->Triangles().empty();
}

Bounds MeshRenderer::GetBounds() const {
    const Mesh* mesh = CurrentMesh();
    const Transform& t = GetTransform();
    if (mesh == nullptr || mesh->Vertices().empty()) {
        // Without vertices the bounds shrink to a point at the object's position.
        return Bounds(t.Position(), Vector3::Zero());
    }
    const Bounds local = mesh->GetBounds();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    Vector3 corners[4] = {t.TransformPoint({lo.x, lo.y, lo.z}), t.TransformPoint({hi.x, lo.y, lo.z}),
                          t.TransformPoint({hi.x, hi.y, hi.z}), t.TransformPoint({lo.x, hi.y, hi.z})};
    return RenderBounds::Of(corners, 4);
}

void MeshRenderer::Emit(DrawSink& sink, const Camera& camera) {
    (void)camera;
    const Mesh* mesh = CurrentMesh();
    if (mesh == nullptr) {
        return;
    }
    const Transform& t = GetTransform();
    const auto& vertices = mesh->Vertices();
    const auto& uv = mesh->Uv();
    const auto& colors = mesh->Colors32();
    std::uint32_t base = 0;
    RenderVertex* out = sink.AddVertices(static_cast<std::uint32_t>(vertices.size()), base);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        out[i].position = t.TransformPoint(vertices[i]);
        // The uv and colour arrays may be shorter than the vertices; the rest get uv (0, 0) and
        // opaque white.
        out[i].uv = i < uv.size() ? uv[i] : Vector2{0, 0};
        out[i].color = i < colors.size() ? colors[i] : Color32(255, 255, 255, 255);
    }
    const auto& triangles = mesh->Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // Indices stay relative to this mesh; base tells the sink where its vertices begin.
        sink.AddTriangle(base, static_cast<std::uint32_t>(triangles[i]),
                         static_cast<std::uint32_t>(triangles[i + 1]),
                         static_cast<std::uint32_t>(triangles[i + 2]));
    }
}

}  // namespace engine

/*
 * Walks object hierarchies depth-first to write layers and sorting values, and draws a hierarchy's
 * meshes immediately into the main camera's view. The recursive setters handle an object before
 * its children and treat null as nothing to do. Render gathers mesh filters into a static scratch
 * list, then runs one pass per drawable mesh, with PassOver supplying the camera state and AddMesh
 * the geometry. That list is shared by all calls, so one Render must finish before another starts.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/SceneObjectExtension.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawSink.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace {

// One pass drawing into the camera's view without clearing anything.
engine::RenderPass PassOver(const engine::Camera& camera) {
    engine::RenderPass pass;
    pass.cameraId = camera.GetInstanceID();
    pass.target = camera.TargetTexture();
    pass.targetWidth = camera.TargetWidth();
    pass.targetHeight = camera.TargetHeight();
    pass.viewport = camera.PixelRect();
    pass.clearColor = false;
    pass.clearDepth = false;
    pass.background = camera.BackgroundColor();
    pass.viewProjection = camera.ViewProjectionMatrix();
    return pass;
}

// Vertices are scaled, rotated and moved to world space here, since the pass carries just the
// camera's view-projection matrix. With scale (2,1,1), no rotation and position (5,0,0), vertex
// (1,0,0) lands at (7,0,0).
void AddMesh(engine::DrawSink& sink, const engine::Mesh& mesh, const engine::Vector3& position,
             const engine::Quaternion& rotation, const engine::Vector3& scale) {
    const auto& vertices = mesh.Vertices();
    const auto& uv = mesh.Uv();
    const auto& colors = mesh.Colors32();
    std::uint32_t base = 0;
    engine::RenderVertex* out = sink.AddVertices(static_cast<std::uint32_t>(vertices.size()), base);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        out[i].position = position + rotation * engine::Vector3::Scale(scale, vertices[i]);
        // The uv and colour arrays may be shorter than the vertex array or empty; missing entries
        // become (0,0) and opaque white instead of being read out of range.
        out[i].uv = i < uv.size() ? uv[i] : engine::Vector2{0, 0};
        out[i].color = i < colors.size() ? colors[i] : engine::Color32(255, 255, 255, 255);
    }
    const auto& triangles = mesh.Triangles();
    // The bound drops an incomplete last triple: of 7 indices, triangles start at 0 and 3 and the
    // seventh index is ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        sink.AddTriangle(base, static_cast<std::uint32_t>(triangles[i]),
                         static_cast<std::uint32_t>(triangles[i + 1]),
                         static_cast<std::uint32_t>(triangles[i + 2]));
    }
}

}  // namespace

void SceneObjectExtension::SetLayerRecursively(engine::GameObject* object, int newLayer) {
    if (object == nullptr) {
        return;
    }
    object->SetLayer(newLayer);
    for (engine::Transform* child : object->GetTransform().Children()) {
        SetLayerRecursively(&child->GetGameObject(), newLayer);
    }
}

void SceneObjectExtension::SetSortingLayerRecursively(engine::GameObject* object, int newLayer,
                                                      std::optional<int> newOrder) {
    if (object == nullptr) {
        return;
    }
    if (auto* renderer = object->GetComponent<engine::Renderer>()) {
        renderer->SetSortingLayerID(newLayer);
        // Without an order each renderer keeps its own, so relative order inside the new layer
        // survives; a given order puts the whole hierarchy on the same value.
        if (newOrder) {
            renderer->SetSortingOrder(*newOrder);
        }
    }
    if (auto* canvas = object->GetComponent<engine::Canvas>()) {
        if (newOrder) {
            canvas->SetSortingOrder(*newOrder);
        }
    }
    for (engine::Transform* child : object->GetTransform().Children()) {
        SetSortingLayerRecursively(&child->GetGameObject(), newLayer, newOrder);
    }
}

void SceneObjectExtension::Render(engine::GameObject* object, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, const engine::Vector3& scale) {
    const engine::Camera* camera = engine::Camera::Main();
    if (object == nullptr || camera == nullptr) {
        return;
    }
    // Needed besides the clear at the end, which an exception from drawing skips.
    meshFilters.clear();
    FindComponentsInChildren(object, meshFilters);
    const engine::Transform& origin = object->GetTransform();
    for (engine::MeshFilter* filter : meshFilters) {
        const auto* renderer = filter->GetComponent<engine::MeshRenderer>();
        const std::shared_ptr<engine::Mesh>& mesh = filter->SharedMesh();
        const std::shared_ptr<engine::Material> material =
            renderer != nullptr ? renderer->SharedMaterial() : nullptr;
        if (mesh == nullptr || material == nullptr) {
            continue;
        }
        const engine::Transform& at = filter->GetTransform();
        // A separate pass per mesh, executed before the next one starts, confines a shader swap to
        // this mesh's draw.
        engine::RenderPass pass = PassOver(*camera);
        engine::DrawSink sink(pass);
        // The device reads the shader while it executes, so the swap spans the draw.
        const std::shared_ptr<engine::Shader> own = material->GetShader();
        if (replaceShader != nullptr) {
            material->SetShader(replaceShader);
        }
        try {
            sink.Begin(material->MainTexture().get(), material.get(), nullptr, engine::StencilMode::None);
            // The mesh keeps its world offset from the object: object at x 10, child at x 12 and
            // `position` x 1 draw the child at x 3. `rotation` and `scale` act on the vertices
            // around each mesh's own origin, not on this offset.
            AddMesh(sink, *mesh, position + at.Position() - origin.Position(), rotation * at.Rotation(),
                    engine::Vector3::Scale(scale, at.LossyScale()));
            engine::RenderSystem::Device().Execute(pass);
        } catch (...) {
            // The material is the shared one, so its own shader must come back even when drawing
            // fails, or its other users would keep the replacement.
            material->SetShader(own);
            throw;
        }
        material->SetShader(own);
    }
    meshFilters.clear();
}

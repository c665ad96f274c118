/*
 * Turns the graphics under one canvas into world-space triangles and hands them to the render
 * system. Assign ties the batch to a canvas and a camera; Emit then rebuilds the runs on each call
 * that draws, so changes in the tree need no notice. BuildRuns skips what cannot be seen, clips
 * triangles to the enclosing masks in the root's local space, and joins neighbouring graphics that
 * share texture and material.
 */
#include "engine/ui/CanvasBatch.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A polygon corner during clipping; texture coordinates and colour travel with it so that cut
// edges get interpolated values.
struct ClipVertex {
    Vector3 p;  // canvas-root local
    Vector2 uv;
    Color c;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, Vector2::LerpUnclamped(a.uv, b.uv, t), Color::LerpUnclamped(a.c, b.c, t)};
}

// Clips a convex polygon against one side of an axis-aligned rectangle (Sutherland-Hodgman).
void ClipSide(std::vector<ClipVertex>& poly, int axis, float limit, bool keepAbove) {
    std::vector<ClipVertex> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % poly.size()];
        // Signed distances from the limit, positive on the side that is kept.
        const float da = keepAbove ? a.p[axis] - limit : limit - a.p[axis];
        const float db = keepAbove ? b.p[axis] - limit : limit - b.p[axis];
        if (da >= 0.0f) {
            out.push_back(a);
        }
        // An edge that crosses the limit gets a new vertex there: da = 3 and db = -1 give t = 3 /
        // 4. Since just one of the two is negative, da - db cannot be zero.
        if ((da >= 0.0f) != (db >= 0.0f)) {
            out.push_back(Lerp(a, b, da / (da - db)));
        }
    }
    poly.swap(out);
}

// The intersection of the masks above the graphic (its own excluded), in root-local space.
bool ClipRectFor(const Graphic& graphic, const Transform& root, Rect& clip) {
    bool clipped = false;
    // The walk includes the root's own object and ends there, so masks above the canvas have no
    // effect.
    const Transform* stop = root.Parent();
    for (const Transform* t = graphic.GetTransform().Parent(); t != nullptr && t != stop; t = t->Parent()) {
        const Mask* mask = t->GetGameObject().GetComponent<Mask>();
        const RectTransform* rect = t->GetGameObject().GetComponent<RectTransform>();
        if (mask == nullptr || !mask->IsActiveAndEnabled() || rect == nullptr) {
            continue;
        }
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The clip area is an upright box in root space, so a rotated mask clips to its bounding
        // box, not to its exact outline.
        Vector3 lo = root.InverseTransformPoint(corners[0]);
        Vector3 hi = lo;
        for (const Vector3& corner : corners) {
            const Vector3 p = root.InverseTransformPoint(corner);
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        const Rect r = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
        if (!clipped) {
            clip = r;
            clipped = true;
        } else {
            // Masks that do not overlap leave a negative size: x ranges 0 to 10 and 20 to 30 give
            // 20 to 10. BuildRuns skips the graphic then.
            clip = Rect::MinMaxRect(std::max(clip.XMin(), r.XMin()), std::max(clip.YMin(), r.YMin()),
                                    std::min(clip.XMax(), r.XMax()), std::min(clip.YMax(), r.YMax()));
        }
    }
    return clipped;
}

}  // namespace

CanvasBatch::CanvasBatch(const CanvasBatch& other)
    : ComponentT(other), _canvas(other._canvas), _camera(other._camera) {}

void CanvasBatch::Assign(Canvas* canvas, Camera* camera) {
    _canvas = canvas;
    _camera = camera;
    // The order is copied here, so a later change on the canvas needs another Assign.
    SetSortingOrder(canvas != nullptr ? canvas->SortingOrder() : 0);
}

// Looks at the canvas alone: one without a single graphic still reports true.
bool CanvasBatch::HasGeometry() const {
    const Canvas* canvas = _canvas.Get();
    return canvas != nullptr && canvas->IsActiveAndEnabled();
}

Bounds CanvasBatch::GetBounds() const {
    const Canvas* canvas = _canvas.Get();
    const RectTransform* rect = canvas != nullptr ? canvas->GetRectTransform() : nullptr;
    if (rect == nullptr) {
        return {};
    }
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Starting from a corner keeps the world origin out of the box. Graphics that stick out of the
    // canvas rectangle are not counted.
    Bounds bounds(corners[0], Vector3::Zero());
    for (const Vector3& corner : corners) {
        bounds.Encapsulate(corner);
    }
    return bounds;
}

void CanvasBatch::BuildRuns(Canvas& canvas, std::vector<Run>& runs) {
    runs.clear();
    Transform& root = canvas.GetTransform();
    std::vector<Graphic*> graphics;
    GraphicRaycaster::CollectGraphics(root, graphics, false);
    UiMesh mesh;
    std::vector<ClipVertex> poly;
    for (Graphic* graphic : graphics) {
        // A mask with a hidden graphic still clips its children; just its own graphic is left out.
        if (const Mask* own = graphic->GetComponent<Mask>();
            own != nullptr && own->IsActiveAndEnabled() && !own->ShowMaskGraphic()) {
            continue;
        }
        const float alpha = CanvasGroup::AlphaFor(graphic->GetTransform());
        if (alpha <= 0.0f) {
            continue;
        }
        graphic->BuildMesh(mesh);
        if (mesh.indices.empty()) {
            continue;
        }
        Rect clip;
        const bool clipped = ClipRectFor(*graphic, root, clip);
        if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) {
            continue;
        }
        const Texture* texture = graphic->MainTexture();
        const Material* material = graphic->GetMaterial().get();
        // Only the last run is compared, because joining an earlier one would draw this graphic
        // beneath those in between. Textures A, B, A therefore give three runs.
        if (runs.empty() || runs.back().texture != texture || runs.back().material != material) {
            runs.push_back(Run{texture, material, {}, {}});
        }
        Run& run = runs.back();
        const Transform& transform = graphic->GetTransform();
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            poly.clear();
            for (int k = 0; k < 3; ++k) {
                const UiVertex& v = mesh.vertices[mesh.indices[i + k]];
                Color c(v.color);
                c.a *= alpha;
                // Goes from the graphic's space through world space to the root's, where the clip
                // box is axis-aligned.
                poly.push_back({root.InverseTransformPoint(transform.TransformPoint(v.position)), v.uv, c});
            }
            if (clipped) {
                ClipSide(poly, 0, clip.XMin(), true);
                ClipSide(poly, 0, clip.XMax(), false);
                ClipSide(poly, 1, clip.YMin(), true);
                ClipSide(poly, 1, clip.YMax(), false);
                // Each side can remove the triangle or add one corner, so up to seven corners may
                // remain.
                if (poly.size() < 3) {
                    continue;
                }
            }
            // Indices count from the run's first vertex; Emit passes the sink's own base beside
            // them.
            const auto base = static_cast<std::uint32_t>(run.vertices.size());
            for (const ClipVertex& v : poly) {
                run.vertices.push_back({root.TransformPoint(v.p), v.uv, Color32(v.c)});
            }
            // A fan from the first corner works because clipping keeps the polygon convex: five
            // corners give (0,1,2), (0,2,3) and (0,3,4).
            for (std::uint32_t k = 1; k + 1 < poly.size(); ++k) {
                run.indices.insert(run.indices.end(), {base, base + k, base + k + 1});
            }
        }
    }
}

void CanvasBatch::Emit(DrawSink& sink, const Camera& camera) {
    Canvas* canvas = _canvas.Get();
    // With no camera assigned, the canvas is drawn for whichever camera is passed in.
    if (canvas == nullptr || (_camera && _camera.Get() != &camera)) {
        return;
    }
    BuildRuns(*canvas, _runs);
    for (const Run& run : _runs) {
        sink.Begin(run.texture, run.material, nullptr, StencilMode::None);
        std::uint32_t base = 0;
        RenderVertex* out = sink.AddVertices(static_cast<std::uint32_t>(run.vertices.size()), base);
        std::copy(run.vertices.begin(), run.vertices.end(), out);
        for (std::size_t i = 0; i + 2 < run.indices.size(); i += 3) {
            sink.AddTriangle(base, run.indices[i], run.indices[i + 1], run.indices[i + 2]);
        }
    }
}

}  // namespace engine

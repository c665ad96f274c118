#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;

// Draws one root canvas through the render system: every graphic of the tree in drawing order,
// tinted by its canvas groups, clipped by its masks, for the canvas's camera only. The UI system
// owns these (one per root canvas, kept under the overlay camera's object).
class CanvasBatch final : public ComponentT<CanvasBatch, Renderer> {
public:
    CanvasBatch() = default;
    CanvasBatch(const CanvasBatch& other);

    void Assign(Canvas* canvas, Camera* camera);
    Canvas* GetCanvas() const { return _canvas.Get(); }

    // The tree's geometry in world space (tests read it without a camera).
    struct Run {
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        std::vector<RenderVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    static void BuildRuns(Canvas& canvas, std::vector<Run>& runs);

    Bounds GetBounds() const override;
    bool HasGeometry() const override;
    void Emit(DrawSink& sink, const Camera& camera) override;

private:
    Ref<Canvas> _canvas;
    Ref<Camera> _camera;
    std::vector<Run> _runs;
};

}  // namespace engine

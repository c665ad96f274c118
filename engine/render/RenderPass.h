#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class MaterialProperties;
class RenderTexture;
class Texture;

// One vertex as every back-end consumes it: world position, texture coordinate, vertex colour.
struct RenderVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
};

// How a draw uses the stencil that sprite masks wrote.
enum class StencilMode : std::uint8_t { None, VisibleInside, VisibleOutside };

enum class DrawOp : std::uint8_t {
    Draw,          // colour geometry
    ClearStencil,  // forget the masks written so far
    WriteStencil,  // a mask's shape: texels above alphaCutoff mark the stencil
};

// A run of indices drawn with one state. Pointers stay valid until the pass has been executed.
struct DrawCommand {
    DrawOp op = DrawOp::Draw;
    StencilMode stencil = StencilMode::None;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Texture* texture = nullptr;  // the main texture; nullptr draws white
    const Material* material = nullptr;
    const MaterialProperties* overrides = nullptr;  // a renderer's property block
    float alphaCutoff = 0.0f;
};

// Everything one camera draws in a frame, in drawing order, as the render system built it. The
// null back-end ignores it, the software back-end rasterises it, the desktop back-end uploads it.
struct RenderPass {
    int cameraId = 0;
    std::shared_ptr<RenderTexture> target;  // nullptr: the screen
    int targetWidth = 0;
    int targetHeight = 0;
    Rect viewport;  // pixels inside the target
    bool clearColor = true;
    bool clearDepth = true;
    Color background;
    Matrix4x4 viewProjection;
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
    // Instance ids of the renderers drawn, in drawing order (tests and diagnostics).
    std::vector<int> drawOrder;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        drawOrder.clear();
        target.reset();
    }
};

}  // namespace engine

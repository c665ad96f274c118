#pragma once

#include <cstdint>

#include "engine/render/RenderPass.h"

namespace engine {

// What a renderer writes its geometry into while the render system builds a camera's pass. The
// system sets the state (texture, material, stencil) with Begin; consecutive geometry with the
// same state joins one command, so runs of sprites sharing a texture become one draw call.
class DrawSink {
public:
    explicit DrawSink(RenderPass& pass) : _pass(pass) {}

    void Begin(const Texture* texture, const Material* material, const MaterialProperties* overrides,
               StencilMode stencil);
    void BeginStencilWrite(const Texture* texture, float alphaCutoff);
    void ClearStencil();

    // Appends `count` vertices and returns the first; indices below are relative to it.
    RenderVertex* AddVertices(std::uint32_t count, std::uint32_t& baseVertex);
    void AddTriangle(std::uint32_t base, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners counter-clockwise from the bottom-left; uv rect (x, y, width, height).
    void AddQuad(const Vector3 (&corners)[4], const Rect& uv, Color32 color);

    RenderPass& Pass() noexcept { return _pass; }

private:
    DrawCommand& Current();
    RenderPass& _pass;
    DrawCommand _state;
    bool _open = false;
};

}  // namespace engine

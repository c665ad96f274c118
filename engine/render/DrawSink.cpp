/*
 * Collects geometry into one pass as shared vertex and index arrays plus a list of commands, each
 * covering a run of indices. Begin and BeginStencilWrite only note the state; Current makes or
 * reuses a command when geometry arrives, so a state with no geometry adds nothing. They must be
 * called before the geometry they apply to.
 */
#include "engine/render/DrawSink.h"

namespace engine {

void DrawSink::Begin(const Texture* texture, const Material* material, const MaterialProperties* overrides,
                     StencilMode stencil) {
    // Starts from defaults so that the alpha cutoff of an earlier stencil write does not carry
    // over and keep equal draws apart.
    _state = DrawCommand{};
    _state.op = DrawOp::Draw;
    _state.texture = texture;
    _state.material = material;
    _state.overrides = overrides;
    _state.stencil = stencil;
    _open = false;
}

void DrawSink::BeginStencilWrite(const Texture* texture, float alphaCutoff) {
    _state = DrawCommand{};
    _state.op = DrawOp::WriteStencil;
    _state.texture = texture;
    _state.alphaCutoff = alphaCutoff;
    _open = false;
}

void DrawSink::ClearStencil() {
    DrawCommand clear;
    clear.op = DrawOp::ClearStencil;
    clear.firstIndex = static_cast<std::uint32_t>(_pass.indices.size());
    _pass.commands.push_back(clear);
    // Without this Current would return the clear command just added, and the next triangles would
    // be counted on it.
    _open = false;
}

DrawCommand& DrawSink::Current() {
    if (!_open) {
        _open = true;
        const auto first = static_cast<std::uint32_t>(_pass.indices.size());
        if (!_pass.commands.empty()) {
            DrawCommand& last = _pass.commands.back();
            // Only the last command is compared, so drawing order is kept: a draw, a stencil clear
            // and an equal draw stay three commands. The index test makes sure the joined run has
            // no gap.
            const bool same = last.op == _state.op && last.texture == _state.texture &&
                              last.material == _state.material && last.overrides == _state.overrides &&
                              last.stencil == _state.stencil && last.alphaCutoff == _state.alphaCutoff &&
                              last.firstIndex + last.indexCount == first;
            if (same) {
                return last;
            }
        }
        DrawCommand command = _state;
        command.firstIndex = first;
        command.indexCount = 0;
        _pass.commands.push_back(command);
    }
    return _pass.commands.back();
}

// The returned pointer holds only until more vertices are added, since growing the array may move
// it.
RenderVertex* DrawSink::AddVertices(std::uint32_t count, std::uint32_t& baseVertex) {
    Current();
    baseVertex = static_cast<std::uint32_t>(_pass.vertices.size());
    _pass.vertices.resize(_pass.vertices.size() + count);
    return _pass.vertices.data() + baseVertex;
}

void DrawSink::AddTriangle(std::uint32_t base, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The reference stays valid below because only the index array grows, not the command list.
    DrawCommand& command = Current();
    _pass.indices.push_back(base + a);
    _pass.indices.push_back(base + b);
    _pass.indices.push_back(base + c);
    command.indexCount += 3;
}

void DrawSink::AddQuad(const Vector3 (&corners)[4], const Rect& uv, Color32 color) {
    std::uint32_t base = 0;
    RenderVertex* v = AddVertices(4, base);
    v[0] = {corners[0], {uv.x, uv.y}, color};
    v[1] = {corners[1], {uv.x + uv.width, uv.y}, color};
    v[2] = {corners[2], {uv.x + uv.width, uv.y + uv.height}, color};
    v[3] = {corners[3], {uv.x, uv.y + uv.height}, color};
    // Both triangles share the diagonal from corner 0 to 2 and keep the winding of the corners.
    AddTriangle(base, 0, 1, 2);
    AddTriangle(base, 0, 2, 3);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderDevice.h"

namespace engine {

// A CPU back-end that rasterises passes the way the OpenGL one draws them (alpha blending, the
// stencil for masks, render-texture targets, the built-in shaders' colour maths, content shaders'
// per-pixel functions), at nearest-texel sampling. Headless tests use it to check what would be visible
// where; it is not fast.
class SoftwareRenderDevice final : public IRenderDevice {
public:
    std::string_view Name() const override { return "software"; }
    void BeginFrame() override;
    void Execute(const RenderPass& pass) override;
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) override;

    // The screen colour at a pixel (bottom-left origin) after the last frame.
    Color32 PixelAt(int x, int y) const;

private:
    struct Target {
        int width = 0;
        int height = 0;
        std::vector<Color32> color;
        std::vector<std::uint8_t> stencil;
        void Resize(int w, int h);
    };

    Target& TargetFor(const RenderPass& pass);
    Color Sample(const Texture* texture, float u, float v) const;
    void DrawTriangles(Target& target, const RenderPass& pass, const DrawCommand& command);

    Target _screen;
    std::vector<Color32> _grab;  // the target before a draw of a shader that grabs the frame
    std::unordered_map<std::uint64_t, Target> _textures;
};

}  // namespace engine

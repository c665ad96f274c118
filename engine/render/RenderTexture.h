#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, ARGBHalf };

// A texture cameras draw into (a framebuffer in the desktop back-end; nothing in the null one). The
// post-effect path renders the scene into one and draws it back through a full-screen quad.
class RenderTexture final : public Texture {
public:
    // depth: 0, 16 or 24 bits; antiAliasing: 1, 2, 4 or 8 samples.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24,
                                                 RenderTextureFormat format = RenderTextureFormat::ARGB32,
                                                 int antiAliasing = 1);
    // Pooled textures for passes that need one for a moment; release them when done.
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static void ClearTemporaryPool();

    int Depth() const noexcept { return _depth; }
    RenderTextureFormat Format() const noexcept { return _format; }
    int AntiAliasing() const noexcept { return _antiAliasing; }
    // Released textures keep their settings; the back-end recreates the target on next use.
    bool IsCreated() const noexcept { return _created; }
    void Create() { _created = true; }
    void Release();

private:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format, int antiAliasing);

    int _depth;
    RenderTextureFormat _format;
    int _antiAliasing;
    bool _created = true;
};

}  // namespace engine

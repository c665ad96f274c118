#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderDevice.h"

struct SDL_Window;

namespace engine {

class Material;
class Shader;
class Texture;

// The desktop back-end: OpenGL 3.3 core through libepoxy, on the window's context. It streams each
// pass's vertices into one buffer, draws its commands with the built-in programs (sprite, stencil
// mask, blit, post tint) and the programs content shaders bring (compiled on first use; one that
// fails to compile is logged once and drawn with the sprite program), keeps GPU copies of textures by id
// (re-uploading after Apply, freeing when a texture dies), renders camera targets into framebuffers and
// presents with a buffer swap.
class GlRenderDevice final : public IRenderDevice {
public:
    // The window's GL context must be current.
    explicit GlRenderDevice(SDL_Window* window);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    std::string_view Name() const override { return "opengl"; }
    void BeginFrame() override;
    void Execute(const RenderPass& pass) override;
    void EndFrame() override;
    // The last presented frame, when read-back is on (off by default: it stalls the pipeline).
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) override;
    void SetReadBack(bool enabled) noexcept { _readBack = enabled; }

    const std::string& RendererString() const noexcept { return _rendererString; }

private:
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1;
        GLint mainTexST = -1;
        GLint alphaCutoff = -1;
        GLint grab = -1;  // _GrabTexture: a copy of the target before the draw
        bool grabsFrame = false;
        std::unordered_map<int, GLint> uniforms;  // by property id
    };
    struct GpuTexture {
        GLuint texture = 0;
        std::uint64_t revision = 0;
    };
    struct GpuTarget {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depthStencil = 0;
        int width = 0;
        int height = 0;
        std::uint64_t revision = 0;
    };

    Program Build(std::string_view fragment);
    Program& ProgramFor(const Material* material);
    void GrabTarget(int width, int height);
    GLint Uniform(Program& program, int propertyId);
    GLuint Bind(const Texture* texture, int unit);
    GpuTarget& TargetFor(const RenderPass& pass);
    void ApplyMaterial(Program& program, const DrawCommand& command);
    void ReleaseDead();

    SDL_Window* _window;
    Program _sprite;
    Program _stencil;
    Program _blit;
    Program _postTint;
    struct ContentProgram {
        std::shared_ptr<const Shader> shader;  // keeps the key's address from being reused
        Program program;
        bool failed = false;
    };
    std::unordered_map<const Shader*, ContentProgram> _content;
    GLuint _grab = 0;
    int _grabWidth = 0;
    int _grabHeight = 0;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    GLuint _ebo = 0;
    GLuint _white = 0;
    float _maxAnisotropy = 0.0f;
    std::unordered_map<std::uint64_t, GpuTexture> _textures;
    std::unordered_map<std::uint64_t, GpuTarget> _targets;
    std::string _rendererString;
    bool _readBack = false;
    std::vector<Color32> _lastFrame;
    int _lastWidth = 0;
    int _lastHeight = 0;
};

}  // namespace engine

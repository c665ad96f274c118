/*
 * Draws render passes with OpenGL, into the window or into framebuffers that stand for render
 * textures. The constructor needs a current GL context, because it builds the programs, the shared
 * vertex layout and a white texture at once. A frame runs from BeginFrame through calls to Execute
 * to EndFrame, which shows it. GPU copies are created when first used, keyed by texture id,
 * refreshed when the revision differs, and freed in BeginFrame from the queue of destroyed ids. GL
 * state outlives each call, so methods set or restore the masks and tests that others depend on.
 */
#include "engine/render_sdl/GlRenderDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render_sdl/GlShaders.h"

namespace engine {

namespace {

GLuint Compile(GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a zero byte.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        // ProgramFor catches this for content shaders and falls back to the sprite program; in the
        // constructor it escapes and the device is not created.
        throw std::runtime_error(std::string("GL shader compile failed: ") + log);
    }
    return shader;
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            return GL_REPEAT;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        // Clamp and MirrorOnce both end up here.
        default:
            return GL_CLAMP_TO_EDGE;
    }
}

}  // namespace

GlRenderDevice::GlRenderDevice(SDL_Window* window) : _window(window) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _rendererString = renderer != nullptr ? renderer : "unknown";
    _sprite = Build(gl::GlShaders::SpriteFragment());
    _stencil = Build(gl::GlShaders::StencilFragment());
    // Looked up apart from Build because Execute sets this uniform just for stencil writes.
    _stencil.alphaCutoff = glGetUniformLocation(_stencil.id, "uAlphaCutoff");
    _blit = Build(gl::GlShaders::BlitFragment());
    _postTint = Build(gl::GlShaders::PostTintFragment());

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    // The vertex array must be bound first: it records the element buffer and the attribute layout
    // set below, so Execute needs no more than to bind it again.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RenderVertex),
                          reinterpret_cast<void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RenderVertex),
                          reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are sent as four bytes and normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RenderVertex),
                          reinterpret_cast<void*>(offsetof(RenderVertex, color)));

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Without either extension no limit is read, and Bind leaves anisotropy alone unless
    // _maxAnisotropy is above zero.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &_maxAnisotropy);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage accumulates: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The GL context must still be current here, since each of these calls acts on it.
GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, texture] : _textures) {
        glDeleteTextures(1, &texture.texture);
    }
    for (auto& [id, target] : _targets) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depthStencil);
    }
    for (Program* program : {&_sprite, &_stencil, &_blit, &_postTint}) {
        glDeleteProgram(program->id);
    }
    for (auto& [shader, content] : _content) {
        // A failed entry owns no program: Build threw before its result was assigned, and a
        // program it replaced was already deleted.
        if (!content.failed) {
            glDeleteProgram(content.program.id);
        }
    }
    if (_grab != 0) {
        glDeleteTextures(1, &_grab);
    }
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ebo);
    glDeleteVertexArrays(1, &_vao);
}

// Links the given fragment shader with the shared vertex shader, looks up the common uniforms and
// fixes the sampler units. It leaves the new program in use.
GlRenderDevice::Program GlRenderDevice::Build(std::string_view fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, gl::GlShaders::Vertex());
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    Program program;
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // GL keeps attached shaders until the program goes, so they can be marked for deletion now,
    // whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program.id, sizeof(log), nullptr, log);
        throw std::runtime_error(std::string("GL program link failed: ") + log);
    }
    program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.mainTexST = glGetUniformLocation(program.id, "_MainTex_ST");
    program.grab = glGetUniformLocation(program.id, "_GrabTexture");
    // glUniform1i acts on the program in use, so it must be bound before its samplers are set.
    // Unit 0 carries the main texture and unit 1 the grabbed frame; a location of -1 means the
    // program has no such uniform.
    glUseProgram(program.id);
    const GLint sampler = glGetUniformLocation(program.id, "_MainTex");
    if (sampler >= 0) {
        glUniform1i(sampler, 0);
    }
    if (program.grab >= 0) {
        glUniform1i(program.grab, 1);
    }
    return program;
}

// Chooses by shader name for the two built-in effects, then by the shader's own GLSL, which is
// compiled on first use. No material, no GLSL or a failed build gives the sprite program.
GlRenderDevice::Program& GlRenderDevice::ProgramFor(const Material* material) {
    if (material != nullptr) {
        const std::string& name = material->GetShader()->Name();
        if (name == Shader::PostTint) {
            return _postTint;
        }
        if (name == Shader::BlitCopy) {
            return _blit;
        }
        const std::shared_ptr<Shader>& shader = material->GetShader();
        const ShaderProgram* source = shader->Program();
        if (source != nullptr && !source->glslFragment.empty()) {
            auto [found, added] = _content.try_emplace(shader.get());
            ContentProgram& content = found->second;
            // A shader already held under this key is not built again, so the cost of compiling
            // falls on its first draw.
            if (added || content.shader != shader) {
                if (!added && !content.failed) {
                    glDeleteProgram(content.program.id);
                }
                content.shader = shader;
                content.failed = false;
                try {
                    content.program = Build(source->glslFragment);
                    content.program.grabsFrame = source->grabsFrame;
                } catch (const std::runtime_error& error) {
                    // The failure is remembered, so the error is logged once and the shader is not
                    // compiled again on each draw.
                    content.failed = true;
                    Log::Error("[Render] shader \"" + name + "\" is drawn as a sprite: " + error.what());
                }
            }
            if (!content.failed) {
                return content.program;
            }
        }
    }
    return _sprite;
}

// Copies the framebuffer now bound into a texture on unit 1, so that a shader can sample what has
// been drawn so far. Execute calls it between draws, with the target's full size and not the
// viewport's.
void GlRenderDevice::GrabTarget(int width, int height) {
    glActiveTexture(GL_TEXTURE1);
    if (_grab == 0) {
        glGenTextures(1, &_grab);
    }
    glBindTexture(GL_TEXTURE_2D, _grab);
    // Storage is allocated again only when the size changes; passes that alternate between targets
    // of different sizes pay for it at each change.
    if (width != _grabWidth || height != _grabHeight) {
        _grabWidth = width;
        _grabHeight = height;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The scissor limits the copy too; the whole target is wanted.
    glDisable(GL_SCISSOR_TEST);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    // Execute keeps the scissor on for the whole pass, so it goes back on for the draws that
    // follow.
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
}

// Locations differ between programs, so each program has its own cache. A result of -1 is cached
// too, which spares a repeated lookup for names the program does not use.
GLint GlRenderDevice::Uniform(Program& program, int propertyId) {
    auto found = program.uniforms.find(propertyId);
    if (found != program.uniforms.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(program.id, Shader::IDToName(propertyId).c_str());
    program.uniforms.emplace(propertyId, location);
    return location;
}

// Binds the GPU copy of a texture to a unit, creating or refreshing it first, and leaves that unit
// active. A null texture becomes white, so untextured geometry shows its plain vertex colour and
// tint.
GLuint GlRenderDevice::Bind(const Texture* texture, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, _white);
        return _white;
    }
    if (auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        auto found = _targets.find(target->Id());
        // A render texture gets its GPU storage when a pass first targets it; until then white
        // stands in.
        const GLuint color = found != _targets.end() ? found->second.color : _white;
        glBindTexture(GL_TEXTURE_2D, color);
        return color;
    }
    // Anything that is not a RenderTexture is taken to be a Texture2D without a check, so another
    // subclass of Texture would need its own branch above.
    const auto* image = static_cast<const Texture2D*>(texture);
    GpuTexture& gpu = _textures[image->Id()];
    if (gpu.texture == 0) {
        glGenTextures(1, &gpu.texture);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // Filter, wrap and anisotropy setters raise the revision as well, so pixels and sampling state
    // are refreshed together. Changing just the filter therefore uploads the pixels again.
    if (gpu.revision != image->Revision()) {
        gpu.revision = image->Revision();
        // RGBA rows are a multiple of 4 bytes at any width, so this alignment matches the tightly
        // packed pixels.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width(), image->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->GetPixels32().data());
        const bool point = image->GetFilterMode() == FilterMode::Point;
        // Trilinear alone samples between mip levels, so mipmaps are generated for no other mode.
        const bool mips = image->GetFilterMode() == FilterMode::Trilinear;
        if (mips) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(image->WrapMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(image->WrapMode()));
        if (_maxAnisotropy > 0.0f) {
            // With a limit of 8, level 16 becomes 8 and level 0 becomes 1, the lowest value GL
            // accepts.
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            std::clamp(static_cast<float>(image->AnisoLevel()), 1.0f, _maxAnisotropy));
        }
    }
    return gpu.texture;
}

// Returns the framebuffer for the pass's render texture, building it on first use and giving it
// new storage when the revision changes, which discards the old contents. pass.target must not be
// null; Execute checks this before the call.
GlRenderDevice::GpuTarget& GlRenderDevice::TargetFor(const RenderPass& pass) {
    const RenderTexture& texture = *pass.target;
    GpuTarget& target = _targets[texture.Id()];
    if (target.framebuffer != 0 && target.revision == texture.Revision()) {
        return target;
    }
    // The GL names are made once and kept, so a resize replaces their storage without leaking the
    // old objects.
    if (target.framebuffer == 0) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenTextures(1, &target.color);
        glGenRenderbuffers(1, &target.depthStencil);
    }
    target.revision = texture.Revision();
    target.width = texture.Width();
    target.height = texture.Height();
    // The half-float format keeps colour values above 1 that 8 bits per channel would cut off.
    const bool half = texture.Format() == RenderTextureFormat::ARGBHalf;
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, target.width, target.height, 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Masks need a stencil in every target, so depth and stencil always come together.
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width, target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The target is returned all the same: the problem is logged and the frame goes on without
        // an exception.
        Log::Error("[Render] render texture " + std::to_string(target.width) + "x" +
                   std::to_string(target.height) + " is incomplete on this GL");
    }
    return target;
}

// Texture destructors only queue their ids, since they may run where no GL context is current; the
// GL objects are deleted here, on the thread that draws. An id found in neither map belonged to a
// texture that was not uploaded or targeted.
void GlRenderDevice::ReleaseDead() {
    for (std::uint64_t id : Texture::TakeReleasedIds()) {
        if (auto found = _textures.find(id); found != _textures.end()) {
            glDeleteTextures(1, &found->second.texture);
            _textures.erase(found);
        }
        if (auto found = _targets.find(id); found != _targets.end()) {
            glDeleteFramebuffers(1, &found->second.framebuffer);
            glDeleteTextures(1, &found->second.color);
            glDeleteRenderbuffers(1, &found->second.depthStencil);
            _targets.erase(found);
        }
    }
}

void GlRenderDevice::BeginFrame() {
    ReleaseDead();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // glClear obeys the scissor and the stencil mask, so both are opened first to clear the whole
    // window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Writes the uniforms for one draw; the program must already be in use, because glUniform calls
// act on the current one. For each property a value in the command's overrides wins over the
// material's, and a default fills in when neither has one.
void GlRenderDevice::ApplyMaterial(Program& program, const DrawCommand& command) {
    // The sprite program brightens by "_AlphaMultiplier"; a material that does not declare or set it
    // draws unchanged (uniforms keep their value between draws, so it is written on every draw).
    static const int alphaMultiplierId = Shader::PropertyToID("_AlphaMultiplier");
    // Scale 1 and offset 0, which leaves texture coordinates as they are when the material has no
    // main texture slot.
    Vector4 st{1.0f, 1.0f, 0.0f, 0.0f};
    const Material* material = command.material;
    if (const GLint multiplier = Uniform(program, alphaMultiplierId); multiplier >= 0) {
        glUniform1f(multiplier, 1.0f);
    }
    if (material != nullptr) {
        for (const ShaderProperty& property : material->GetShader()->Properties()) {
            const GLint location = Uniform(program, property.id);
            // The program may lack a declared property, for example when the sprite program stands
            // in for a shader that failed to build.
            if (location < 0) {
                continue;
            }
            const MaterialProperties& values = material->Values();
            const MaterialProperties* overrides = command.overrides;
            switch (property.type) {
                case ShaderPropertyType::Float: {
                    const float* value = overrides != nullptr ? overrides->FindFloat(property.id) : nullptr;
                    value = value != nullptr ? value : values.FindFloat(property.id);
                    // Zero would black out or hide the draw for a multiplier, so that one property
                    // falls back to 1.
                    const float unset = property.id == alphaMultiplierId ? 1.0f : 0.0f;
                    glUniform1f(location, value != nullptr ? *value : unset);
                    break;
                }
                case ShaderPropertyType::Color: {
                    const Color* value = overrides != nullptr ? overrides->FindColor(property.id) : nullptr;
                    value = value != nullptr ? value : values.FindColor(property.id);
                    // An unset colour is written as white, which keeps the previous draw's value
                    // from staying in the program.
                    const Color c = value != nullptr ? *value : Color::White();
                    glUniform4f(location, c.r, c.g, c.b, c.a);
                    break;
                }
                case ShaderPropertyType::Vector: {
                    const Vector4* value =
                        overrides != nullptr ? overrides->FindVector(property.id) : nullptr;
                    value = value != nullptr ? value : values.FindVector(property.id);
                    const Vector4 v = value != nullptr ? *value : Vector4();
                    glUniform4f(location, v.x, v.y, v.z, v.w);
                    break;
                }
                case ShaderPropertyType::Texture:
                    break;  // the main texture is bound per command; others are not sampled by built-ins
            }
        }
        if (const auto* slot = material->Values().FindTexture(Material::MainTexId())) {
            st = {slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y};
        }
    } else {
        // Without a material the tint must still be reset, since an earlier draw with the same
        // program may have left another colour.
        const GLint color = Uniform(program, Material::ColorId());
        if (color >= 0) {
            glUniform4f(color, 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    if (program.mainTexST >= 0) {
        glUniform4f(program.mainTexST, st.x, st.y, st.z, st.w);
    }
}

// Binds the pass's target, clears its viewport, uploads all vertices and indices once and then
// draws each command as a range of them, in the order given. Later commands rely on the stencil
// left by earlier ones, so they cannot be reordered freely.
void GlRenderDevice::Execute(const RenderPass& pass) {
    int width = Screen::Width();
    int height = Screen::Height();
    if (pass.target) {
        GpuTarget& target = TargetFor(pass);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        width = target.width;
        height = target.height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const GLint x = static_cast<GLint>(pass.viewport.x);
    const GLint y = static_cast<GLint>(pass.viewport.y);
    const GLsizei w = static_cast<GLsizei>(pass.viewport.width);
    const GLsizei h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clear inside the
    // pass's own rectangle and spares what other passes drew beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The stencil is cleared in each pass, so masks from an earlier pass do not affect this one.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(clear);
    // A pass without commands still clears, so this return must come after glClear.
    if (pass.commands.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }

    glBindVertexArray(_vao);
    // The vertex array does not restore the array buffer binding, so it is bound here; the element
    // buffer does come with it.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.vertices.size() * sizeof(RenderVertex)),
                 pass.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pass.indices.size() * sizeof(std::uint32_t)), pass.indices.data(),
                 GL_STREAM_DRAW);

    float matrix[16];
    // Uploaded below without transposing, so m has to hold the matrix column by column.
    std::copy(std::begin(pass.viewProjection.m), std::end(pass.viewProjection.m), matrix);
    // No built program has the name 0, so the first draw binds its program.
    GLuint current = 0;
    for (const DrawCommand& command : pass.commands) {
        if (command.op == DrawOp::ClearStencil) {
            // A masked draw leaves the stencil mask at 0, which would make the clear do nothing.
            glStencilMask(0xFF);
            glClear(GL_STENCIL_BUFFER_BIT);
            continue;
        }
        Program& program = command.op == DrawOp::WriteStencil ? _stencil : ProgramFor(command.material);
        // Build may have changed the program in use, but only when it succeeds; the program
        // returned is then new and differs from current, so it is bound here as it should be.
        if (program.id != current) {
            glUseProgram(program.id);
            current = program.id;
        }
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, matrix);
        if (command.op == DrawOp::WriteStencil) {
            // A mask shape writes no colour. The test passes everywhere and replaces the stencil
            // with 1, so it marks each pixel whose fragment the shader does not discard.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glUniform1f(program.alphaCutoff, command.alphaCutoff);
            if (program.mainTexST >= 0) {
                glUniform4f(program.mainTexST, 1.0f, 1.0f, 0.0f, 0.0f);
            }
        } else {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            if (command.stencil == StencilMode::None) {
                glDisable(GL_STENCIL_TEST);
            } else {
                glEnable(GL_STENCIL_TEST);
                // Masked draws test the stencil without altering it, so several can share one
                // mask. VisibleInside keeps pixels marked 1; the other masked mode keeps the rest.
                glStencilMask(0x00);
                glStencilFunc(command.stencil == StencilMode::VisibleInside ? GL_EQUAL : GL_NOTEQUAL, 1,
                              0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            }
            ApplyMaterial(program, command);
            // Copied just before the draw, so the shader sees all earlier commands of this pass
            // but not its own output.
            if (program.grabsFrame) {
                GrabTarget(width, height);
            }
        }
        // Comes after the grab, and selects unit 0 itself, so the copy on unit 1 stays bound for
        // the draw.
        Bind(command.texture, 0);
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 starts at
        // byte 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstIndex) * sizeof(std::uint32_t)));
    }
    // Left open for the next clear, which the colour and stencil masks and the scissor would
    // otherwise restrict.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderDevice::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The read must come before the swap, after which the contents of the back buffer are
    // undefined. It makes the CPU wait for the GPU, so it is done on request.
    if (_readBack) {
        _lastWidth = Screen::Width();
        _lastHeight = Screen::Height();
        _lastFrame.resize(static_cast<std::size_t>(_lastWidth) * _lastHeight);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // Rows arrive bottom first, the same order Texture2D uses.
        glReadPixels(0, 0, _lastWidth, _lastHeight, GL_RGBA, GL_UNSIGNED_BYTE, _lastFrame.data());
        // The window's alpha channel means nothing once shown; screenshots are opaque.
        for (Color32& pixel : _lastFrame) {
            pixel.a = 255;
        }
    }
    SDL_GL_SwapWindow(_window);
}

// Returns a copy of the last frame that EndFrame captured, not the one being drawn. Before any
// capture it returns false and leaves the outputs untouched.
bool GlRenderDevice::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
    if (_lastFrame.empty()) {
        return false;
    }
    pixels = _lastFrame;
    width = _lastWidth;
    height = _lastHeight;
    return true;
}

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Texture };

struct ShaderProperty {
    int id = 0;
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
};

// What a registered shader's per-pixel function sees in the software back-end: the interpolated
// inputs, the main texture's texel at them, and the draw's property values (the renderer's block
// over the material; unset values answer as the GL back-end binds them: 0, white, zero).
class ShaderFragment {
public:
    virtual ~ShaderFragment() = default;
    Vector2 uv;         // main-texture coordinate (after the material's offset and scale)
    Color texel;        // the main texture at uv (white without a texture)
    Color vertexColor;  // interpolated vertex colour
    Vector2 screenUv;   // the pixel centre in the target, 0..1 from the bottom left
    virtual float Float(int propertyId) const = 0;
    virtual Color ColorValue(int propertyId) const = 0;
    virtual Vector4 VectorValue(int propertyId) const = 0;
    // The copy of the target as drawn before this draw, at a target coordinate (0..1, clamped);
    // transparent black unless the program grabs the frame.
    virtual Color Grab(const Vector2& targetUv) const = 0;
};

// The program of a shader registered by content. The GL back-end compiles `glslFragment` (GLSL 3.30
// core; inputs `vUv`, `vColor`, output `fragColor`, the declared properties as uniforms of the same
// names, `_MainTex` on unit 0); the software back-end calls `pixel` for each covered pixel. Both
// results are blended over the target like sprites. With `grabsFrame`, the target is copied just
// before each draw of the shader and handed over as `_GrabTexture` (unit 1; GLSL reads it at
// `gl_FragCoord.xy / textureSize(_GrabTexture, 0)`) and as `ShaderFragment::Grab`.
struct ShaderProgram {
    std::string glslFragment;
    std::function<Color(const ShaderFragment&)> pixel;
    bool grabsFrame = false;
};

// A named shader and the properties it declares. Materials answer HasProperty from it; the desktop
// back-end binds each declared float, colour, vector and texture as a uniform of the same name.
// Built-in shaders are registered on first use; content registers the game's own, with a program
// (ShaderProgram) or without one (then both back-ends draw it as a sprite).
class Shader {
public:
    static constexpr int DefaultRenderQueue = 3000;

    // The registered shader, or nullptr.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> Register(
        std::string name, std::vector<std::pair<std::string, ShaderPropertyType>> properties,
        int renderQueue = DefaultRenderQueue);
    static std::shared_ptr<Shader> Register(
        std::string name, std::vector<std::pair<std::string, ShaderPropertyType>> properties,
        ShaderProgram program, int renderQueue = DefaultRenderQueue);
    // A process-wide id for a property name (the same name always gives the same id).
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

    const std::string& Name() const noexcept { return _name; }
    int RenderQueue() const noexcept { return _renderQueue; }
    const std::vector<ShaderProperty>& Properties() const noexcept { return _properties; }
    bool HasProperty(int id) const noexcept;
    const ShaderProperty* FindProperty(int id) const noexcept;
    // The content program, or nullptr (built-ins and shaders registered without one).
    const ShaderProgram* Program() const noexcept { return _program ? &*_program : nullptr; }

    // Built-in names.
    static constexpr std::string_view SpritesDefault = "Sprites/Default";
    static constexpr std::string_view BlitCopy = "Hidden/BlitCopy";
    static constexpr std::string_view PostTint = "Hidden/PostTint";

private:
    std::string _name;
    int _renderQueue = DefaultRenderQueue;
    std::vector<ShaderProperty> _properties;
    std::shared_ptr<const ShaderProgram> _program;
};

}  // namespace engine

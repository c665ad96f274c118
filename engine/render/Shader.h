#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Texture };

struct ShaderProperty {
    int id = 0;
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
};

// A named shader and the properties it declares. Materials answer HasProperty from it; the desktop
// back-end binds each declared float, colour, vector and texture as a uniform of the same name.
// Built-in shaders are registered on first use; content registers the game's own (whose GPU
// program falls back to the sprite shader when the back-end has no source for it).
class Shader {
public:
    static constexpr int DefaultRenderQueue = 3000;

    // The registered shader, or nullptr.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> Register(
        std::string name, std::vector<std::pair<std::string, ShaderPropertyType>> properties,
        int renderQueue = DefaultRenderQueue);
    // A process-wide id for a property name (the same name always gives the same id).
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

    const std::string& Name() const noexcept { return _name; }
    int RenderQueue() const noexcept { return _renderQueue; }
    const std::vector<ShaderProperty>& Properties() const noexcept { return _properties; }
    bool HasProperty(int id) const noexcept;
    const ShaderProperty* FindProperty(int id) const noexcept;

    // Built-in names.
    static constexpr std::string_view SpritesDefault = "Sprites/Default";
    static constexpr std::string_view BlitCopy = "Hidden/BlitCopy";
    static constexpr std::string_view PostTint = "Hidden/PostTint";

private:
    std::string _name;
    int _renderQueue = DefaultRenderQueue;
    std::vector<ShaderProperty> _properties;
};

}  // namespace engine

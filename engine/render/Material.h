#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// A shader with values for its named properties. Materials are assets shared through
// std::shared_ptr: a change to a shared material shows on every renderer that uses it, while a
// renderer's own copy (Renderer::GetMaterial) changes only that renderer and goes with it.
// Properties the shader does not declare are stored but have no effect; HasProperty answers from
// the shader, as callers use it to check before they set.
class Material {
public:
    // Unknown shader names fall back to the sprite shader (and log an error).
    static std::shared_ptr<Material> Create(std::string_view shaderName = Shader::SpritesDefault);
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader and values (the name gains " (Instance)").
    static std::shared_ptr<Material> Instantiate(const Material& source);

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const noexcept { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);
    int RenderQueue() const noexcept { return _renderQueue; }
    void SetRenderQueue(int queue) noexcept { _renderQueue = queue; }

    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return _shader->HasProperty(id); }

    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, const Color& value) { _values.SetColor(id, value); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    void SetVector(std::string_view name, const Vector4& value) {
        SetVector(Shader::PropertyToID(name), value);
    }
    void SetVector(int id, const Vector4& value) { _values.SetVector(id, value); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { _values.SetTexture(id, std::move(texture)); }
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);

    // "_Color" (white when unset).
    Color GetColor() const;
    void SetColor(const Color& color);
    // "_MainTex", its offset and scale.
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

    const MaterialProperties& Values() const noexcept { return _values; }

    static int ColorId();
    static int MainTexId();

private:
    std::string _name;
    std::shared_ptr<Shader> _shader;
    int _renderQueue = Shader::DefaultRenderQueue;
    MaterialProperties _values;
};

}  // namespace engine

/*
 * Pairs a shader with property values and supplies defaults for values that were never set.
 * Name-based access resolves to an integer id through Shader::PropertyToID, and the id-based
 * methods then read or write the MaterialProperties store. The shader is never null after
 * construction, because the constructor and SetShader both reject null; HasProperty depends on
 * this.
 */
#include "engine/render/Material.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace engine {

int Material::ColorId() {
    // The id is looked up once, on the first call, and reused afterwards.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("[Render] unknown shader '" + std::string(shaderName) + "', using " +
                   std::string(Shader::SpritesDefault));
        // If the fallback is not found either, the constructor throws ArgumentNullException.
        shader = Shader::Find(Shader::SpritesDefault);
    }
    return std::make_shared<Material>(std::move(shader));
}

Material::Material(std::shared_ptr<Shader> shader) {
    if (!shader) {
        throw ArgumentNullException("shader");
    }
    // Name and queue must be read before the move below, which leaves the parameter null.
    _name = shader->Name();
    _renderQueue = shader->RenderQueue();
    _shader = std::move(shader);
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    // The copy has its own value tables, but shader and textures are shared pointers, so both
    // materials refer to the same objects.
    auto copy = std::make_shared<Material>(source);
    copy->_name = source._name + " (Instance)";
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) {
        throw ArgumentNullException("shader");
    }
    // Name, render queue and stored values stay as they were; only the constructor takes the name
    // and queue from the shader.
    _shader = std::move(shader);
}

float Material::GetFloat(int id) const {
    const float* value = _values.FindFloat(id);
    return value != nullptr ? *value : 0.0f;
}

Color Material::GetColor(int id) const {
    const Color* value = _values.FindColor(id);
    if (value != nullptr) {
        return *value;
    }
    // An unset "_Color" reads as white, any other unset colour as transparent black.
    return id == ColorId() ? Color::White() : Color(0, 0, 0, 0);
}

Vector4 Material::GetVector(int id) const {
    const Vector4* value = _values.FindVector(id);
    return value != nullptr ? *value : Vector4();
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const auto* slot = _values.FindTexture(id);
    // The result can be null even when a slot exists, as setting just an offset or scale creates
    // one without a texture.
    return slot != nullptr ? slot->texture : nullptr;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const auto* slot = _values.FindTexture(Shader::PropertyToID(name));
    return slot != nullptr ? slot->offset : Vector2{0, 0};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    _values.SetTextureOffset(Shader::PropertyToID(name), offset);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const auto* slot = _values.FindTexture(Shader::PropertyToID(name));
    return slot != nullptr ? slot->scale : Vector2{1, 1};
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    _values.SetTextureScale(Shader::PropertyToID(name), scale);
}

Color Material::GetColor() const {
    return GetColor(ColorId());
}
void Material::SetColor(const Color& color) {
    SetColor(ColorId(), color);
}
std::shared_ptr<Texture> Material::MainTexture() const {
    return GetTexture(MainTexId());
}
void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(MainTexId(), std::move(texture));
}

}  // namespace engine

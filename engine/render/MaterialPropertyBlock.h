#pragma once

#include <memory>
#include <string_view>

#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace engine {

// Per-renderer property overrides applied on top of the renderer's material without copying it
// (the reusable way to give one renderer its own "_Intensity" or colour). The renderer keeps a copy
// of the block given to SetPropertyBlock, so one block object can be reused for many renderers.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { _values.SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetColor(std::string_view name, const Color& value) {
        _values.SetColor(Shader::PropertyToID(name), value);
    }
    void SetVector(std::string_view name, const Vector4& value) {
        _values.SetVector(Shader::PropertyToID(name), value);
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        _values.SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    float GetFloat(std::string_view name) const {
        const float* value = _values.FindFloat(Shader::PropertyToID(name));
        return value != nullptr ? *value : 0.0f;
    }
    Color GetColor(std::string_view name) const {
        const Color* value = _values.FindColor(Shader::PropertyToID(name));
        return value != nullptr ? *value : Color(0, 0, 0, 0);
    }
    bool IsEmpty() const noexcept { return _values.IsEmpty(); }
    void Clear() { _values.Clear(); }

    const MaterialProperties& Values() const noexcept { return _values; }

private:
    MaterialProperties _values;
};

}  // namespace engine

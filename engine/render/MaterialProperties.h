/*
 * Stores shader property values in four separate tables, one per value type, each keyed by
 * property id. Setters create or overwrite an entry, and finders return a pointer into the table,
 * so callers can tell an unset property from one set to zero. The same id may hold a float and a
 * colour at once without conflict.
 */
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

// Values of named shader properties by property id: the storage under Material and
// MaterialPropertyBlock. Lookups answer nullptr when the property was never set.
class MaterialProperties {
public:
    // Texture, offset and scale share one entry but are set independently, in any order; parts not
    // yet set keep these defaults.
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };

    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetColor(int id, const Color& value) { _colors[id] = value; }
    void SetVector(int id, const Vector4& value) { _vectors[id] = value; }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { _textures[id].texture = std::move(texture); }
    void SetTextureOffset(int id, const Vector2& offset) { _textures[id].offset = offset; }
    void SetTextureScale(int id, const Vector2& scale) { _textures[id].scale = scale; }

    const float* FindFloat(int id) const { return Find(_floats, id); }
    const Color* FindColor(int id) const { return Find(_colors, id); }
    const Vector4* FindVector(int id) const { return Find(_vectors, id); }
    const TextureSlot* FindTexture(int id) const { return Find(_textures, id); }

    bool IsEmpty() const noexcept {
        // A slot holding only an offset, or a null texture, still counts as content.
        return _floats.empty() && _colors.empty() && _vectors.empty() && _textures.empty();
    }
    void Clear() {
        _floats.clear();
        _colors.clear();
        _vectors.clear();
        _textures.clear();
    }

private:
    template <class Map>
    static const typename Map::mapped_type* Find(const Map& map, int id) {
        auto found = map.find(id);
        // The pointer refers to the stored value itself. It survives later insertions, as
        // unordered_map does not move its elements, but not Clear.
        return found == map.end() ? nullptr : &found->second;
    }

    std::unordered_map<int, float> _floats;
    std::unordered_map<int, Color> _colors;
    std::unordered_map<int, Vector4> _vectors;
    std::unordered_map<int, TextureSlot> _textures;
};

}  // namespace engine

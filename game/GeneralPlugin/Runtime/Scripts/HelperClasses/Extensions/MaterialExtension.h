/*
 * Reads and writes one texture through whichever of two shader properties the material has. The
 * getter and the setter test them in the same order, so what one writes the other reads.
 */
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

// Lightmap and ambient-occlusion texture slots of a material.
class MaterialExtension {
public:
    static constexpr const char* LIGHTMAP_KEY = "_Lightmap";
    static constexpr const char* AO_KEY = "_AO";

    static bool IsAOMaterial(const engine::Material& material) { return material.HasProperty(AO_KEY); }
    // The lightmap slot wins if both exist, even when it holds no texture; null also means neither
    // exists.
    static std::shared_ptr<engine::Texture> GetLightmapTexture(const engine::Material& material) {
        if (material.HasProperty(LIGHTMAP_KEY)) {
            return material.GetTexture(LIGHTMAP_KEY);
        }
        if (material.HasProperty(AO_KEY)) {
            return material.GetTexture(AO_KEY);
        }
        return nullptr;
    }
    // With neither slot the texture is dropped silently.
    static void SetLightmapTexture(engine::Material& material, std::shared_ptr<engine::Texture> texture) {
        if (material.HasProperty(LIGHTMAP_KEY)) {
            material.SetTexture(LIGHTMAP_KEY, std::move(texture));
        } else if (material.HasProperty(AO_KEY)) {
            material.SetTexture(AO_KEY, std::move(texture));
        }
    }
};

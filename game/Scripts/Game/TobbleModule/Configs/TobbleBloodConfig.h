#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"

namespace Game::TobbleModule::Configs {

// The character's blood: burst template, splash and stump sounds, spot material, screen spots and
// item sprites (screen spots in their stored form).
class TobbleBloodConfig {
public:
    const engine::AssetRef<engine::GameObject>& Particles() const { return particles; }
    const std::vector<engine::AssetRef<engine::AudioClip>>& BloodSounds() const { return bloodSounds; }
    const engine::AssetRef<engine::AudioClip>& FatalSound() const { return fatalSound; }
    const engine::AssetRef<engine::Material>& SpotMaterial() const { return spotMaterial; }
    const engine::Json& ScreenSpots() const { return screenSpots; }
    const std::vector<engine::AssetRef<engine::Sprite>>& SpritesForItem() const { return spritesForItem; }
    int RestHitsCountForScreenSpots() const { return restHitsCountForScreenSpots; }
    void SetRestHitsCountForScreenSpots(int value) { restHitsCountForScreenSpots = value; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("particles", particles);
        reader.Field("bloodSounds", bloodSounds);
        reader.Field("fatalSound", fatalSound);
        reader.Field("spotMaterial", spotMaterial);
        reader.Field("screenSpots", screenSpots);
        reader.Field("spritesForItem", spritesForItem);
        reader.Field("restHitsCountForScreenSpots", restHitsCountForScreenSpots);
    }

private:
    engine::AssetRef<engine::GameObject> particles;
    std::vector<engine::AssetRef<engine::AudioClip>> bloodSounds;
    engine::AssetRef<engine::AudioClip> fatalSound;
    engine::AssetRef<engine::Material> spotMaterial;
    engine::Json screenSpots;
    std::vector<engine::AssetRef<engine::Sprite>> spritesForItem;
    int restHitsCountForScreenSpots = 0;
};

}  // namespace Game::TobbleModule::Configs

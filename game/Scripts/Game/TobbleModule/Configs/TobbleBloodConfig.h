#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"

namespace engine {
class SpriteRenderer;
}

namespace Game::TobbleModule::Configs {

// Sizes of blood spot sets (flags).
enum class BloodSpotSizes { None = 0, Small = 1, Medium = 2, Large = 4 };

// An axis-aligned box in world units (the arena between its walls, floor and roof).
struct BoxSize {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    // The box shrunk by x and y on each side.
    BoxSize ComputeWithOffset(float x, float y) const { return {minX + x, maxX - x, minY + y, maxY - y}; }
    // The point moved into the box shrunk by the extents, so that a thing of that half-size stays
    // inside; along an axis where it is wider than the box it sits on the box's centre line.
    engine::Vector2 ClampInside(const engine::Vector2& point, float extentX, float extentY) const {
        const BoxSize inside = ComputeWithOffset(extentX, extentY);
        auto clampInto = [](float value, float low, float high) {
            return low <= high ? std::clamp(value, low, high) : (low + high) * 0.5f;
        };
        return {clampInto(point.x, inside.minX, inside.maxX), clampInto(point.y, inside.minY, inside.maxY)};
    }
};

// One set of screen blood spots of a size: templates whose root carries the spot's sprite renderer.
struct BloodScreenSpots {
    BloodSpotSizes size = BloodSpotSizes::None;
    std::vector<engine::AssetRef<engine::GameObject>> spotVaritans;

    // The sprite renderers of the variants that resolve, in order.
    std::vector<engine::SpriteRenderer*> SpotRenderers() const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("size", size);
        reader.Field("spotVaritans", spotVaritans);
    }
};

// The character's blood: burst template, splash and stump sounds, spot material, screen spot sets and
// item sprites, and the hit counter the weapons' screen spots share.
class TobbleBloodConfig {
public:
    const engine::AssetRef<engine::GameObject>& Particles() const { return particles; }
    const std::vector<engine::AssetRef<engine::AudioClip>>& BloodSounds() const { return bloodSounds; }
    const engine::AssetRef<engine::AudioClip>& FatalSound() const { return fatalSound; }
    const engine::AssetRef<engine::Material>& SpotMaterial() const { return spotMaterial; }
    const std::vector<BloodScreenSpots>& ScreenSpots() const { return screenSpots; }
    const std::vector<engine::AssetRef<engine::Sprite>>& SpritesForItem() const { return spritesForItem; }
    int RestHitsCountForScreenSpots() const { return restHitsCountForScreenSpots; }
    void SetRestHitsCountForScreenSpots(int value) { restHitsCountForScreenSpots = value; }

    // A uniformly drawn splash sound; none without sounds.
    std::shared_ptr<engine::AudioClip> GetRandomBloodFountain() const;
    std::shared_ptr<engine::AudioClip> GetFatalBlood() const { return fatalSound.Get(); }
    // A uniformly drawn set whose size flags all lie within the type (a set of size None always
    // does); none when no set qualifies.
    const BloodScreenSpots* GetSpotsWithType(BloodSpotSizes type) const;
    // The arena box of the scene bounds: left and right wall x, floor and roof y.
    static BoxSize GetBoxSize();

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
    std::vector<BloodScreenSpots> screenSpots;
    std::vector<engine::AssetRef<engine::Sprite>> spritesForItem;
    int restHitsCountForScreenSpots = 0;
};

}  // namespace Game::TobbleModule::Configs

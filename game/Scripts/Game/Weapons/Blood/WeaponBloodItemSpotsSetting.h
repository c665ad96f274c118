#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSetting.h"
#include "game/Scripts/Game/Weapons/MinMaxValue.h"

namespace Game::Weapons::Blood {

// Blood painted on the weapon object's own sprite: a hit at a position (the position itself is not
// used) counts down, and every minHitsCountBetweenSpots hits a spot lands on an opaque pixel of the
// sprite, up to maxCountOfSpots for the object's life. A hit at a character part paints nothing.
class WeaponBloodItemSpotsSetting final
    : public engine::ComponentT<WeaponBloodItemSpotsSetting, WeaponBloodSetting> {
public:
    static constexpr const char* SpotName = "BloodSpot";

    // The item's sprite renderer; the own object's when not set.
    engine::Ref<engine::SpriteRenderer> itemSpriteRenderer;
    int maxCountOfSpots = 1;
    int minHitsCountBetweenSpots = 3;
    float spawnProbability = 1.0f;
    MinMaxValue spotScaleRange{0.3f, 1.0f};
    int currentSpotsCount = 0;
    int restHitsCount = 0;

    using WeaponBloodSetting::EmitBlood;
    void EmitBlood(const engine::Vector2& position) override;
    // Paints on another renderer from now on; nothing for none.
    void SetItemSprite(engine::SpriteRenderer* renderer);

    const std::vector<engine::Vector2>& OpaquePoints() const { return opaquePoints; }

protected:
    // The own object's renderer and mask, and the character blood config's item sprites and spot
    // material; the sprite's opaque pixels.
    void Awake() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void ReadOpaquePoints();

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::SpriteMask> mask;
    std::shared_ptr<engine::Material> spotsMaterial;
    std::vector<engine::Vector2> opaquePoints;
};

}  // namespace Game::Weapons::Blood

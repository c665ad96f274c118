#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSetting.h"

namespace Game::Weapons::Blood {

// Blood splashed into the arena at the hit position: all weapons share one hit counter (kept in the
// character's blood config, set to 0 when a weapon is switched in) and the bounds of the last spot
// placed. Every minHitsCountBetweenSpots hits a copy of one of the config's spots of spotSize lands
// at the point, kept inside the arena; one that would land on the previous spot is hidden and the
// next hit tries again. A hit at a character part paints nothing.
class WeaponBloodScreenSpotsSetting final
    : public engine::ComponentT<WeaponBloodScreenSpotsSetting, WeaponBloodSetting> {
public:
    using BloodSpotSizes = TobbleModule::Configs::BloodSpotSizes;
    using BoxSize = TobbleModule::Configs::BoxSize;

    BloodSpotSizes spotSize = BloodSpotSizes::Small;
    int minHitsCountBetweenSpots = 3;
    float spawnProbability = 1.0f;
    // Spot templates to copy (their sprite renderers).
    std::vector<engine::SpriteRenderer*> spotVariants;
    std::shared_ptr<engine::Material> material;
    BoxSize boxSize;

    using WeaponBloodSetting::EmitBlood;
    void EmitBlood(const engine::Vector2& position) override;

    // The bounds of the last spot placed by any screen-spot setting; none before the first.
    static std::optional<engine::Bounds>& LastBounds();
    // The spot the last emission copied (shown or hidden), or none.
    engine::GameObject* LastSpot() const { return lastSpot; }

protected:
    // The spot set of spotSize from the character blood config.
    void Awake() override;
    // The arena box and the spot material.
    void Start() override;

private:
    engine::GameObject* lastSpot = nullptr;
};

}  // namespace Game::Weapons::Blood

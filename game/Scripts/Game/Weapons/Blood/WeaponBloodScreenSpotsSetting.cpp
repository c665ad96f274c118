/*
 * Copies blood spot templates into the scene where hits land. Awake picks the templates and Start
 * the arena box and material; EmitBlood then counts the hit, rolls the chance, makes the copy and
 * compares it with the last spot placed. The counter and those last bounds are shared between
 * weapons, so one weapon's spot delays the next weapon's.
 */
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodScreenSpotsSetting.h"

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Game::Weapons::Blood {

std::optional<engine::Bounds>& WeaponBloodScreenSpotsSetting::LastBounds() {
    static std::optional<engine::Bounds> bounds;
    return bounds;
}

void WeaponBloodScreenSpotsSetting::Awake() {
    if (const auto blood = CharacterBloodConfig()) {
        if (const auto* spots = blood->GetSpotsWithType(spotSize)) {
            spotVariants = spots->SpotRenderers();
        }
    }
}

void WeaponBloodScreenSpotsSetting::Start() {
    boxSize = TobbleModule::Configs::TobbleBloodConfig::GetBoxSize();
    if (const auto blood = CharacterBloodConfig()) {
        material = blood->SpotMaterial().Get();
    }
}

void WeaponBloodScreenSpotsSetting::EmitBlood(const engine::Vector2& position) {
    // Reset first, so LastSpot() gives none when a hit makes no copy.
    lastSpot = nullptr;
    const auto blood = CharacterBloodConfig();
    if (blood == nullptr) {
        return;
    }
    // From 0, the first hit gives -1 and may place a spot; an interval of 3 then makes the third
    // hit after it the next candidate.
    blood->SetRestHitsCountForScreenSpots(blood->RestHitsCountForScreenSpots() - 1);
    if (spotVariants.empty() || blood->RestHitsCountForScreenSpots() > 0) {
        return;
    }
    if (engine::Random::Value() > spawnProbability) {
        return;
    }
    const engine::SpriteRenderer* variant = spotVariants[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(spotVariants.size())))];
    if (variant == nullptr) {
        return;
    }
    engine::GameObject* spot =
        engine::Object::Instantiate(&variant->GetGameObject(), engine::Vector3(position.x, position.y, 0.0f),
                                    engine::Quaternion::Identity());
    spot->SetActive(true);
    lastSpot = spot;
    auto* renderer = spot->GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        return;
    }
    const engine::Bounds bounds = renderer->GetBounds();
    std::optional<engine::Bounds>& last = LastBounds();
    // Returning here skips the counter reset at the end, which is why the next hit may try again.
    if (last && bounds.Intersects(*last)) {
        renderer->SetEnabled(false);
        return;
    }
    last = bounds;
    if (material != nullptr) {
        renderer->SetSharedMaterial(material);
    }
    // The extents are passed along so that the spot's size counts, not just its center.
    const engine::Vector2 inside = boxSize.ClampInside(position, bounds.extents.x, bounds.extents.y);
    spot->GetTransform().SetPosition(engine::Vector3(inside.x, inside.y, 0.0f));
    blood->SetRestHitsCountForScreenSpots(minHitsCountBetweenSpots);
}

}  // namespace Game::Weapons::Blood

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, [] {
    Game::Weapons::Blood::WeaponBloodScreenSpotsSetting::LastBounds().reset();
});

}  // namespace

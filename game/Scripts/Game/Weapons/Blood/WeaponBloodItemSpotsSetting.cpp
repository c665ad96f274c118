/*
 * Paints blood spots on a weapon's sprite by creating child objects with their own sprite
 * renderer. Awake gathers the renderer, the spot sprites, the material and the opaque points of
 * the item sprite, and EmitBlood gives up if sprites or points are missing. SetItemSprite swaps
 * the target renderer and reads the points again, but keeps both counters, so the limit on spots
 * carries over.
 */
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodItemSpotsSetting.h"

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"
#include "game/Scripts/Utils/Common/Extensions/SpriteExtensions.h"

namespace Game::Weapons::Blood {

void WeaponBloodItemSpotsSetting::Awake() {
    if (itemSpriteRenderer.Get() == nullptr) {
        itemSpriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    mask = GetGameObject().GetComponent<engine::SpriteMask>();
    if (const auto blood = CharacterBloodConfig()) {
        sprites.clear();
        for (const auto& sprite : blood->SpritesForItem()) {
            if (auto resolved = sprite.Get()) {
                sprites.push_back(std::move(resolved));
            }
        }
        spotsMaterial = blood->SpotMaterial().Get();
    }
    // Has to come after the renderer lookup above, because the points are taken from that
    // renderer's sprite.
    ReadOpaquePoints();
}

void WeaponBloodItemSpotsSetting::SetItemSprite(engine::SpriteRenderer* renderer) {
    if (renderer == nullptr) {
        return;
    }
    itemSpriteRenderer = renderer;
    ReadOpaquePoints();
}

void WeaponBloodItemSpotsSetting::ReadOpaquePoints() {
    // Cleared first so that a missing sprite leaves no points of the former one behind; EmitBlood
    // then paints nothing.
    opaquePoints.clear();
    const engine::SpriteRenderer* renderer = itemSpriteRenderer.Get();
    if (renderer == nullptr || renderer->GetSprite() == nullptr) {
        Modules::General::CustomDebug::LogWarning("[WeaponBloodItemSpotsSetting][" + GetGameObject().Name() +
                                                  "] sprite null!");
        return;
    }
    opaquePoints = SpriteExtensions::GetOpaquePoints(*renderer->GetSprite());
}

void WeaponBloodItemSpotsSetting::EmitBlood(const engine::Vector2& /*position*/) {
    // Counted down before any check. With the interval at 3, the count at 0 and room for more
    // spots, hit 1 gives -1 and paints, hits 2 and 3 give 2 and 1, and hit 4 gives 0 and paints
    // again.
    --restHitsCount;
    engine::SpriteRenderer* item = itemSpriteRenderer.Get();
    if (item == nullptr || item->GetSprite() == nullptr || sprites.empty() || opaquePoints.empty() ||
        currentSpotsCount >= maxCountOfSpots || restHitsCount > 0) {
        return;
    }
    // A failed roll leaves the count at zero or below, so the very next hit rolls again.
    if (engine::Random::Value() > spawnProbability) {
        return;
    }
    ++currentSpotsCount;
    restHitsCount = minHitsCountBetweenSpots;

    engine::GameObject* spot = engine::GameObject::Create(SpotName);
    auto* renderer = spot->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(
        sprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))]);
    renderer->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    renderer->SetSortingLayerID(item->SortingLayerID());
    renderer->SetSortingOrder(item->SortingOrder() + 1);
    if (spotsMaterial != nullptr) {
        renderer->SetSharedMaterial(spotsMaterial);
    }
    engine::Transform& transform = spot->GetTransform();
    // Parented before the local rotation, position and scale are set, so those values are relative
    // to the item.
    transform.SetParent(&item->GetTransform(), false);
    transform.SetLocalRotation(engine::Quaternion::EulerZ(engine::Random::Range(0.0f, 360.0f)));
    const engine::Vector3 itemScale = item->GetTransform().LocalScale();
    const engine::Vector2 local = SpriteExtensions::GetRandomLocalPosition(
        *item->GetSprite(), opaquePoints, engine::Vector2(itemScale.x, itemScale.y));
    transform.SetLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
    transform.SetLocalScale(
        engine::Vector3(engine::Random::Range(spotScaleRange.MinValue, spotScaleRange.MaxValue),
                        engine::Random::Range(spotScaleRange.MinValue, spotScaleRange.MaxValue), 0.0f));
}

void WeaponBloodItemSpotsSetting::ListRefs(engine::RefVisitor& refs) {
    WeaponBloodSetting::ListRefs(refs);
    refs(itemSpriteRenderer);
    refs(mask);
}

}  // namespace Game::Weapons::Blood

/*
 * Bleeds one part or all parts of a character when a timeline marker fires. Activate fetches the
 * blood config first, then each part gets a particle emission followed by a floor or wall spot at
 * its position. AddSpots reads the config stored by Activate, so the fetch has to come before it.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleBloodSettingsMarker.h"

#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

namespace {

using SkeletonPart = ::Game::TobbleModule::Parts::TobbleSkeletonPart;

// An arm is represented by its shoulder and a leg by its shin. AllParts would fall to Body here,
// so Activate handles it before calling this.
TobbleBodyPartsEnum BodyPartOf(TobbleBloodSettingsMarker::Parts part) {
    using Parts = TobbleBloodSettingsMarker::Parts;
    switch (part) {
        case Parts::Head:
            return TobbleBodyPartsEnum::Head;
        case Parts::LeftArm:
            return TobbleBodyPartsEnum::LeftShoulder;
        case Parts::RightArm:
            return TobbleBodyPartsEnum::RightShoulder;
        case Parts::LeftLeg:
            return TobbleBodyPartsEnum::LeftShin;
        case Parts::RightLeg:
            return TobbleBodyPartsEnum::RightShin;
        default:
            return TobbleBodyPartsEnum::Body;
    }
}

}  // namespace

void TobbleBloodSettingsMarker::Activate(Tobble& tobble) {
    // May be null; AddSpots then works with the variants and material the marker already holds.
    bloodConfig = tobble.ConfigsContainer().BloodConfig().Get();
    TobbleSkeleton* skeleton = tobble.Skeleton();
    if (skeleton == nullptr) {
        return;
    }
    auto bleed = [&](SkeletonPart* skeletonPart) {
        if (skeletonPart == nullptr) {
            return;
        }
        AddParticles(tobble, skeletonPart);
        AddSpots(skeletonPart->Position());
    };
    if (part == Parts::AllParts) {
        // A copy: a spot or a burst never changes the list, but the walk should not depend on it.
        const std::vector<SkeletonPart*> parts = skeleton->Parts();
        for (SkeletonPart* each : parts) {
            bleed(each);
        }
        return;
    }
    bleed(skeleton->GetPart(BodyPartOf(part)));
}

void TobbleBloodSettingsMarker::AddParticles(Tobble& tobble, SkeletonPart* skeletonPart) {
    // A character without an emitter skips the particles but still gets its spot.
    if (TobbleBloodParticles* emitter = tobble.BloodParticles()) {
        emitter->EmitBlood(TobbleBloodType::Medium, skeletonPart);
    }
}

engine::GameObject* TobbleBloodSettingsMarker::AddSpots(engine::Vector2 point) {
    if (bloodConfig != nullptr) {
        if (const Configs::BloodScreenSpots* spots = bloodConfig->GetSpotsWithType(spotSize)) {
            // Overwrites the marker's own list, and the change outlasts this activation: if a
            // later lookup finds no set, these variants are used again.
            spotVariants = spots->SpotRenderers();
        }
    }
    boxSize = Configs::TobbleBloodConfig::GetBoxSize();
    if (bloodConfig != nullptr) {
        material = bloodConfig->SpotMaterial().Get();
    }
    // The empty test comes first, so the index draw below never sees an empty range. A draw of 0.7
    // against a probability of 0.5 paints nothing.
    if (spotVariants.empty() || engine::Random::Value() > spawnProbability) {
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: with three variants the index must be 0 to 2.
    const engine::SpriteRenderer* variant = spotVariants[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(spotVariants.size())))];
    if (variant == nullptr) {
        return nullptr;
    }
    engine::GameObject* spot = engine::Object::Instantiate(
        &variant->GetGameObject(), engine::Vector3(point.x, point.y, 0.0f), engine::Quaternion::Identity());
    // The templates are inactive and a clone starts out like its template, so it has to be
    // switched on.
    spot->SetActive(true);
    auto* renderer = spot->GetComponent<engine::SpriteRenderer>();
    engine::Vector3 extents;
    if (renderer != nullptr) {
        if (material != nullptr) {
            renderer->SetMaterial(material);
        }
        extents = renderer->GetBounds().extents;
    }
    // The sprite's half sizes are known only from the instance, so the spot is created at the raw
    // point and then moved to the clamped one.
    const engine::Vector2 inside = boxSize.ClampInside(point, extents.x, extents.y);
    spot->GetTransform().SetPosition(engine::Vector3(inside.x, inside.y, 0.0f));
    return spot;
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleBloodSettingsMarker.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

namespace {

using SkeletonPart = ::Game::TobbleModule::Parts::TobbleSkeletonPart;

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
    if (TobbleBloodParticles* emitter = tobble.BloodParticles()) {
        emitter->EmitBlood(TobbleBloodType::Medium, skeletonPart);
    }
}

engine::GameObject* TobbleBloodSettingsMarker::AddSpots(engine::Vector2 point) {
    // The config's screen-spot sets stay in their stored form until the screen blood resolves
    // them, so no set of spotSize is found and the marker keeps its own variants.
    boxSize = {Environment::SceneBounds::LeftX(), Environment::SceneBounds::RightX(),
               Environment::SceneBounds::FloorY(), Environment::SceneBounds::RoofY()};
    if (bloodConfig != nullptr) {
        material = bloodConfig->SpotMaterial().Get();
    }
    if (spotVariants.empty() || engine::Random::Value() > spawnProbability) {
        return nullptr;
    }
    const engine::SpriteRenderer* variant = spotVariants[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(spotVariants.size())))];
    if (variant == nullptr) {
        return nullptr;
    }
    engine::GameObject* spot = engine::Object::Instantiate(
        &variant->GetGameObject(), engine::Vector3(point.x, point.y, 0.0f), engine::Quaternion::Identity());
    spot->SetActive(true);
    auto* renderer = spot->GetComponent<engine::SpriteRenderer>();
    engine::Vector3 extents;
    if (renderer != nullptr) {
        if (material != nullptr) {
            renderer->SetMaterial(material);
        }
        extents = renderer->GetBounds().extents;
    }
    const BoxSize inside = boxSize.ComputeWithOffset(extents.x, extents.y);
    // std::clamp needs min <= max; a spot wider than the arena sits at the box's centre line.
    auto clampInto = [](float value, float low, float high) {
        return low <= high ? std::clamp(value, low, high) : (low + high) * 0.5f;
    };
    spot->GetTransform().SetPosition(engine::Vector3(clampInto(point.x, inside.minX, inside.maxX),
                                                     clampInto(point.y, inside.minY, inside.maxY), 0.0f));
    return spot;
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers

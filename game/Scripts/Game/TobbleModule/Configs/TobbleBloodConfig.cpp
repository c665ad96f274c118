/*
 * Resolves blood assets and draws random ones from the configured lists, and reads the arena's box
 * from the scene bounds. Both draws take a uniform index and check for an empty list first,
 * because there would be no element to index.
 */
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"

#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::TobbleModule::Configs {

std::vector<engine::SpriteRenderer*> BloodScreenSpots::SpotRenderers() const {
    std::vector<engine::SpriteRenderer*> renderers;
    for (const auto& variant : spotVaritans) {
        // A variant that does not resolve, or has no sprite renderer, is skipped, so the result
        // can be shorter than the variant list.
        if (const auto object = variant.Get()) {
            if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
                renderers.push_back(renderer);
            }
        }
    }
    return renderers;
}

std::shared_ptr<engine::AudioClip> TobbleBloodConfig::GetRandomBloodFountain() const {
    if (bloodSounds.empty()) {
        return nullptr;
    }
    return bloodSounds[static_cast<std::size_t>(
                           engine::Random::Range(0, static_cast<int>(bloodSounds.size())))]
        .Get();
}

const BloodScreenSpots* TobbleBloodConfig::GetSpotsWithType(BloodSpotSizes type) const {
    std::vector<const BloodScreenSpots*> qualified;
    for (const auto& spots : screenSpots) {
        // Rejects a set with any size bit outside the type. For type 3 (Small and Medium), size 1
        // gives 1 & ~3 = 0 and qualifies, while size 4 leaves 4 and is dropped.
        if ((static_cast<int>(spots.size) & ~static_cast<int>(type)) == 0) {
            qualified.push_back(&spots);
        }
    }
    if (qualified.empty()) {
        return nullptr;
    }
    return qualified[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(qualified.size())))];
}

BoxSize TobbleBloodConfig::GetBoxSize() {
    return {Environment::SceneBounds::LeftX(), Environment::SceneBounds::RightX(),
            Environment::SceneBounds::FloorY(), Environment::SceneBounds::RoofY()};
}

}  // namespace Game::TobbleModule::Configs

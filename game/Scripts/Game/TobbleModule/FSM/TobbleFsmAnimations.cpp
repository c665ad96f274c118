/*
 * Draws one animation record from a JSON list in the animations configuration. The three public
 * getters differ only in the list they pick, and answer none for a missing configuration; the
 * shared Draw parses the list, collects the weights and leaves the choice to
 * WeightedAnimationDraw.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsmAnimations.h"

#include <vector>

#include "engine/base/Random.h"
#include "engine/storage/ContentReader.h"

namespace Game::TobbleModule::FSM {

using Configs::WeightedAnimation;

std::optional<WeightedAnimation> TobbleFsmAnimations::Draw(const engine::Json& list, const char* key) {
    if (!list.is_array() || list.empty()) {
        return std::nullopt;
    }
    std::vector<WeightedAnimation> entries;
    // The key only names the list for the reader, as in TobbleAnimationsConfig.idleAnimations; the
    // data comes from list.
    engine::ContentReader reader(std::string("TobbleAnimationsConfig.") + key, list);
    reader.Read(entries);
    std::vector<float> weights;
    weights.reserve(entries.size());
    for (const auto& entry : entries) {
        // Weights are added in entry order, so the drawn index fits both vectors.
        weights.push_back(entry.weight);
    }
    const auto index = Configs::WeightedAnimationDraw::Draw(weights, engine::Random::Value());
    if (!index) {
        return std::nullopt;
    }
    // Returned by value because entries ends with this call; the list is parsed anew for each
    // draw.
    return entries[*index];
}

std::optional<WeightedAnimation> TobbleFsmAnimations::GetRandomIdleAnimation(
    const Configs::TobbleAnimationsConfig* config) {
    return config != nullptr ? Draw(config->IdleAnimations(), "idleAnimations") : std::nullopt;
}

std::optional<WeightedAnimation> TobbleFsmAnimations::GetCaptureReactionAnimation(
    const Configs::TobbleAnimationsConfig* config) {
    return config != nullptr ? Draw(config->CaptureAnimations(), "captureAnimations") : std::nullopt;
}

std::optional<WeightedAnimation> TobbleFsmAnimations::GetRandomSwimmingAnimation(
    const Configs::TobbleAnimationsConfig* config) {
    return config != nullptr ? Draw(config->SwimmingAnimations(), "swimmingAnimations") : std::nullopt;
}

}  // namespace Game::TobbleModule::FSM

/*
 * Picks animations from the configured lists. The idle, capture and swimming getters share one
 * weighted draw over their entries' weights, damage reactions are first filtered by damage type
 * and chance, and weapon reactions are found by a plain search. Results are copies, so a caller
 * holds no reference into the config.
 */
#include "game/Scripts/Game/TobbleModule/Configs/TobbleAnimationsConfig.h"

#include "engine/base/Random.h"

namespace Game::TobbleModule::Configs {

namespace {

template <class T>
std::optional<T> DrawByWeight(const std::vector<T>& entries) {
    // Weights keep the order of the entries, so the drawn index is valid for both lists.
    std::vector<float> weights;
    weights.reserve(entries.size());
    for (const auto& entry : entries) {
        weights.push_back(entry.weight);
    }
    const auto index = WeightedAnimationDraw::Draw(weights, engine::Random::Value());
    if (!index) {
        return std::nullopt;
    }
    return entries[*index];
}

}  // namespace

std::optional<WeightedAnimation> TobbleAnimationsConfig::GetRandomIdleAnimation() const {
    return DrawByWeight(idleAnimations);
}

std::optional<WeightedAnimation> TobbleAnimationsConfig::GetCaptureReactionAnimation() const {
    return DrawByWeight(captureAnimations);
}

std::optional<WeightedAnimation> TobbleAnimationsConfig::GetRandomSwimmingAnimation() const {
    return DrawByWeight(swimmingAnimations);
}

std::optional<DamageReactionWeightedAnimation> TobbleAnimationsConfig::GetDamageReactionAnimation(
    ::DamageTypes damageType) const {
    // The roll is passed as a callable so that entries can be rolled separately, while the value
    // for the weighted draw is taken once.
    const auto index = WeightedAnimationDraw::DrawDamageReaction(
        damageReactionAnimations, damageType, [] { return engine::Random::Range(0, 100); },
        engine::Random::Value());
    if (!index) {
        return std::nullopt;
    }
    return damageReactionAnimations[*index];
}

std::optional<WeaponReactionAnimation> TobbleAnimationsConfig::GetWeaponReactionAnimation(
    ::WeaponReactionType type) const {
    for (const auto& entry : weaponReactionAnimations) {
        if (entry.reactionType == type) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::Configs

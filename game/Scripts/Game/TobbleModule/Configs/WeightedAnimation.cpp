/*
 * Picks an index from a list of weights, with the random numbers supplied by the caller, so the
 * same inputs give the same answer. DrawDamageReaction first filters the entries by damage type
 * and probability, then hands the survivors' weights to Draw and maps the result back.
 */
#include "game/Scripts/Game/TobbleModule/Configs/WeightedAnimation.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"

namespace Game::TobbleModule::Configs {

std::optional<std::size_t> WeightedAnimationDraw::Draw(const std::vector<float>& weights, float r) {
    if (weights.empty()) {
        return std::nullopt;
    }
    float sum = 0.0f;
    for (float weight : weights) {
        sum += weight;
    }
    // Weights 1 and 3 with r = 0.5 give threshold 2: the running sum is 1, then 4, so index 1 is
    // drawn.
    const float threshold = sum * r;
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= threshold) {
            return i;
        }
    }
    // The states that draw need a sequence: never none for a list with weight in it.
    for (std::size_t i = weights.size(); i-- > 0;) {
        if (weights[i] > 0.0f) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> WeightedAnimationDraw::DrawDamageReaction(
    const std::vector<DamageReactionWeightedAnimation>& entries, DamageTypes damageType,
    const std::function<int()>& roll, float r) {
    const int flag = static_cast<int>(TobbleHelper::GetDamageTypeFlagByDamageTypeEnum(damageType));
    std::vector<std::size_t> kept;
    std::vector<float> weights;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if ((static_cast<int>(entries[i].damageTypes) & flag) != flag) {
            continue;
        }
        // Probability 0.25 gives 25, which keeps rolls 0 to 24; probability 0 keeps none.
        if (entries[i].damageReactionProbability * 100.0f > static_cast<float>(roll())) {
            kept.push_back(i);
            weights.push_back(entries[i].weight);
        }
    }
    const auto drawn = Draw(weights, r);
    if (!drawn) {
        return std::nullopt;
    }
    // Draw answers a position among the kept entries: with kept = {2, 5}, position 1 means entry
    // 5.
    return kept[*drawn];
}

}  // namespace Game::TobbleModule::Configs

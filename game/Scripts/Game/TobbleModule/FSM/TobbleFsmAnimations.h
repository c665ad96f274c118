#pragma once

#include <optional>

#include "game/Scripts/Game/TobbleModule/Configs/TobbleAnimationsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/WeightedAnimation.h"

namespace Game::TobbleModule::FSM {

// The weighted draws of the behaviour states over the animations configuration: one idle, capture or
// swimming record by weight, or none for an empty (or missing) list.
class TobbleFsmAnimations {
public:
    static std::optional<Configs::WeightedAnimation> GetRandomIdleAnimation(
        const Configs::TobbleAnimationsConfig* config);
    static std::optional<Configs::WeightedAnimation> GetCaptureReactionAnimation(
        const Configs::TobbleAnimationsConfig* config);
    static std::optional<Configs::WeightedAnimation> GetRandomSwimmingAnimation(
        const Configs::TobbleAnimationsConfig* config);

private:
    static std::optional<Configs::WeightedAnimation> Draw(const engine::Json& list, const char* key);
};

}  // namespace Game::TobbleModule::FSM

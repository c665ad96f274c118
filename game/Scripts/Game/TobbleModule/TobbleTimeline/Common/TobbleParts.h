#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule {
class Tobble;
namespace Parts {
class TobbleSkeletonPart;
}
}  // namespace Game::TobbleModule

namespace Game::TobbleModule::TobbleTimeline::Common {

// The lookups the character clips and markers share.
class TobbleParts {
public:
    // The character's skeleton part of that type (nullptr without a character, skeleton or part).
    static Parts::TobbleSkeletonPart* Part(const Tobble* tobble, TobbleBodyPartsEnum type);
    // The position of the Body part's rigid body, when there is one.
    static std::optional<engine::Vector2> BodyPosition(const Tobble* tobble);
};

}  // namespace Game::TobbleModule::TobbleTimeline::Common

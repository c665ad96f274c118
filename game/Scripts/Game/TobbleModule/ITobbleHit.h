#pragma once

#include "engine/math/Vector2.h"

namespace Game::TobbleModule {

class Tobble;
namespace Parts {
class TobbleSkeletonPart;
}

// Something that hits the character when a finger lets go of a part.
class ITobbleHit {
public:
    virtual ~ITobbleHit() = default;
    virtual void TryHit(Tobble& tobble, Parts::TobbleSkeletonPart* part, const engine::Vector2& touchPoint,
                        float touchDuration) = 0;
};

}  // namespace Game::TobbleModule

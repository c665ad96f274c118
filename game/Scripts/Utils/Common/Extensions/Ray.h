#pragma once

#include "engine/math/Vector3.h"

namespace Tarrowen::GameUtils::Misc {

// A half-line: an origin and a unit direction (the constructor normalises it).
struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction;

    Ray() = default;
    Ray(const engine::Vector3& rayOrigin, const engine::Vector3& rayDirection)
        : origin(rayOrigin), direction(rayDirection.Normalized()) {}

    engine::Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Tarrowen::GameUtils::Misc

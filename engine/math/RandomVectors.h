#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomGenerator;

// Random points drawn from the engine's global generator (engine/base Random), so reseeding it
// reproduces them; the overloads taking a generator draw from that one instead. Each call makes
// exactly two draws.
struct RandomVectors {
    // Uniform over the disc of radius 1 (boundary included).
    static Vector2 InsideUnitCircle();
    static Vector2 InsideUnitCircle(RandomGenerator& generator);
    // Uniform over the sphere of radius 1 (length 1 up to rounding).
    static Vector3 OnUnitSphere();
    static Vector3 OnUnitSphere(RandomGenerator& generator);
};

}  // namespace engine

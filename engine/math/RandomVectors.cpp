/*
 * Turns pairs of uniform draws into points on a disc or a sphere, with one mapping shared by the
 * global and the explicit generator. Each method stores u and v in separate statements because C++
 * does not fix the order in which arguments are evaluated; drawing inside the call could swap them
 * and change the points a seed yields.
 */
#include "engine/math/RandomVectors.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/RandomGenerator.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// u and v uniform in [0, 1]: sqrt keeps the area density uniform.
Vector2 DiscPoint(float u, float v) {
    // u = 0.25 gives radius 0.5, and that inner disc holds a quarter of the area.
    const float radius = std::sqrt(u);
    const float angle = v * kTwoPi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Uniform z gives uniform area on the sphere (Archimedes).
Vector3 SpherePoint(float u, float v) {
    const float z = 2.0f * u - 1.0f;
    // Radius of the circle at height z: 0.8 for z = 0.6, and 0 at the poles.
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    const float angle = v * kTwoPi;
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace

Vector2 RandomVectors::InsideUnitCircle() {
    const float u = Random::Value();
    const float v = Random::Value();
    return DiscPoint(u, v);
}

Vector2 RandomVectors::InsideUnitCircle(RandomGenerator& generator) {
    const float u = generator.NextFloatInclusive();
    const float v = generator.NextFloatInclusive();
    return DiscPoint(u, v);
}

Vector3 RandomVectors::OnUnitSphere() {
    const float u = Random::Value();
    const float v = Random::Value();
    return SpherePoint(u, v);
}

Vector3 RandomVectors::OnUnitSphere(RandomGenerator& generator) {
    const float u = generator.NextFloatInclusive();
    const float v = generator.NextFloatInclusive();
    return SpherePoint(u, v);
}

}  // namespace engine

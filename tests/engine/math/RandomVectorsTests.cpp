/*
 * Checks random points by their statistics: many samples are drawn, each must lie in the right
 * set, and the share falling into a region of known area must match that area. Fixed seeds make
 * the runs repeatable. Points come either from the global generator or from one passed in.
 */
#include "engine/math/RandomVectors.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/base/RandomGenerator.h"

namespace engine {
namespace {

TEST(RandomVectorsTest, InsideUnitCircleIsUniformOverTheDisc) {
    Random::InitState(1234);
    constexpr int kCount = 20000;
    int innerHalf = 0;
    Vector2 sum;
    for (int i = 0; i < kCount; ++i) {
        const Vector2 p = RandomVectors::InsideUnitCircle();
        // The slack covers rounding for points close to the rim.
        ASSERT_LE(p.SqrMagnitude(), 1.0f + 1e-6f);
        innerHalf += p.Magnitude() < 0.5f ? 1 : 0;
        sum += p;
    }
    // A quarter of the area lies within radius 0.5; a radius drawn uniformly would put half there.
    EXPECT_NEAR(static_cast<float>(innerHalf) / kCount, 0.25f, 0.02f);
    EXPECT_NEAR(sum.x / kCount, 0.0f, 0.02f);
    EXPECT_NEAR(sum.y / kCount, 0.0f, 0.02f);
}

TEST(RandomVectorsTest, OnUnitSphereHasUnitLengthAndEvenHemispheres) {
    RandomGenerator generator(0);
    constexpr int kCount = 20000;
    int upper = 0;
    int nearEquator = 0;
    for (int i = 0; i < kCount; ++i) {
        const Vector3 p = RandomVectors::OnUnitSphere(generator);
        ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
        upper += p.z > 0.0f ? 1 : 0;
        nearEquator += Mathf::Abs(p.z) < 0.5f ? 1 : 0;  // the band |z| < 0.5 holds half the area
    }
    EXPECT_NEAR(static_cast<float>(upper) / kCount, 0.5f, 0.02f);
    EXPECT_NEAR(static_cast<float>(nearEquator) / kCount, 0.5f, 0.02f);
}

TEST(RandomVectorsTest, ReseedingTheGlobalGeneratorRepeatsThePoints) {
    Random::InitState(42);
    const Vector2 first = RandomVectors::InsideUnitCircle();
    const Vector3 second = RandomVectors::OnUnitSphere();
    Random::InitState(42);
    // The draws must follow the same order as before, because each one advances the shared
    // generator.
    EXPECT_TRUE(RandomVectors::InsideUnitCircle().Equals(first));
    EXPECT_TRUE(RandomVectors::OnUnitSphere().Equals(second));
}

}  // namespace
}  // namespace engine

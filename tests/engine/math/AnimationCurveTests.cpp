/*
 * Checks keyframe curves: values between two keys follow a cubic Hermite segment, values outside
 * the keys hold the nearest end key, and keys stay sorted by unique time however they are added or
 * moved. The four-argument Keyframe takes time, value, incoming tangent and outgoing tangent.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, LinearFactoryIsAStraightLineClampedOutside) {
    const AnimationCurve unit = AnimationCurve::Linear(0, 0, 1, 1);
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.1f}, {0.25f, 0.25f},
                                             {0.5f, 0.5f},  {0.9f, 0.9f}, {1.0f, 1.0f}, {7.0f, 1.0f}};
    for (const auto& [time, value] : cases) {
        EXPECT_NEAR(unit.Evaluate(time), value, 1e-6f) << time;
    }
    const AnimationCurve other = AnimationCurve::Linear(2, 10, 4, 20);
    EXPECT_NEAR(other.Evaluate(3), 15.0f, 1e-5f);
    EXPECT_EQ(other.Evaluate(0), 10.0f);
    EXPECT_EQ(other.MaxKeyTime(), 4.0f);
    // Both ends share time 1, and a time can hold only one key, so a single key remains.
    EXPECT_EQ(AnimationCurve::Linear(1, 5, 1, 9).Length(), 1);
}

TEST(AnimationCurveTest, EaseInOutHasFlatEnds) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat tangents the segment is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}};
    for (const auto& [time, value] : cases) {
        EXPECT_NEAR(ease.Evaluate(time), value, 1e-6f) << time;
    }
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 2, 4, 0).Evaluate(2), 1.0f, 1e-6f);
}

TEST(AnimationCurveTest, HermiteSegmentsUseTangentsScaledBySegmentLength) {
    // Leaves (0, 0) rising at slope 1 and arrives at (2, 0) falling at slope -1: a hump of 0.5 at t = 1.
    const AnimationCurve hump{Keyframe(0, 0, 0, 1), Keyframe(2, 0, -1, 0)};
    // Tangents are multiplied by the segment length of 2. At the midpoint each contributes 0.125 x
    // 2 = 0.25, giving 0.5; unscaled slopes would give only 0.25.
    EXPECT_NEAR(hump.Evaluate(1), 0.5f, 1e-6f);
    EXPECT_NEAR(hump.Evaluate(0.5f), 0.375f, 1e-6f);

    // Exact key values at the keys, in any insertion order.
    const AnimationCurve three{Keyframe(1, 5, 2, 2), Keyframe(0, 1, 0, 0), Keyframe(3, -2, 0, 0)};
    EXPECT_EQ(three[0].time, 0.0f);
    EXPECT_EQ(three.Evaluate(0), 1.0f);
    EXPECT_NEAR(three.Evaluate(1), 5.0f, 1e-6f);
    EXPECT_EQ(three.Evaluate(3), -2.0f);
    EXPECT_EQ(three.MaxKeyTime(), 3.0f);

    // An infinite tangent holds the value until the next key.
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope cannot go through the cubic formula without spoiling the result, so the
    // segment is held flat and jumps exactly at the next key's time.
    const AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 3, inf, 0)};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    AnimationCurve curve;
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(curve.MaxKeyTime(), 0.0f);
    curve.AddKey(2, 7);
    EXPECT_EQ(curve.Evaluate(-10), 7.0f);
    EXPECT_EQ(curve.Evaluate(10), 7.0f);
}

TEST(AnimationCurveTest, EditingKeepsKeysOrdered) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // AddKey returns the index at which the key landed, or -1 when the time is taken, in which
    // case no key is added.
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 2)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, 3)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 9)), -1);  // time already keyed
    EXPECT_EQ(curve.Length(), 4);
    EXPECT_EQ(curve.AddKey(4, 8), 4);
    EXPECT_EQ(curve.MaxKeyTime(), 4.0f);
    for (int i = 1; i < curve.Length(); ++i) {
        EXPECT_LT(curve[i - 1].time, curve[i].time);
    }
    // Moving a key can change its index: the key at -1 goes to time 3, leaving 0, 0.5, 1, 3, 4, so
    // it now sits at index 3.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 1)), 3);
    EXPECT_EQ(curve[3].time, 3.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve[0].time, 0.5f);
    EXPECT_THROW(curve[curve.Length()], IndexOutOfRangeException);
    EXPECT_THROW(curve.RemoveKey(-1), IndexOutOfRangeException);

    // A key added between neighbours takes their slope, so a straight line stays straight.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 2);
    // The slope taken is (2 - 0) / (2 - 0) = 1. A flat new key would bend the line: the value at
    // 0.5 would be 0.625.
    line.AddKey(1, 1);
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-6f);
}

}  // namespace
}  // namespace engine

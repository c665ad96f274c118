/*
 * Pins the scalar helpers: constants, tolerant comparison, rounding, wrapping of values and
 * angles, interpolation, and the damped spring. Many checks use exact equality on purpose, where a
 * helper must return an end point or a target itself and not something close to it.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathfTest, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(Mathf::PI, 3.1415927f);
    EXPECT_EQ(Mathf::PI, static_cast<float>(3.14159265358979323846));
    EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Epsilon is the smallest subnormal float, so half of it cannot be represented and rounds to
    // zero. The check before this one fails if subnormals are flushed to zero.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

TEST(MathfTest, ApproximatelyUsesRelativeAndAbsoluteFloors) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The allowed difference is the larger of 1e-6 times the bigger magnitude and 8 * Epsilon, and
    // must not be reached: exactly 8 * Epsilon from zero is false. For 1e-30 the relative part is
    // only 1e-36, so it does not count as zero.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0000005f, true},           // within 1e-6 relative
        {1.0f, 1.000002f, false},           // beyond it
        {1000000.0f, 1000000.875f, true},   // relative floor 1.0 at this magnitude
        {1000000.0f, 1000001.125f, false},  // beyond 1e-6 of the larger value
        {0.0f, 0.0f, true},
        {0.0f, Mathf::Epsilon * 7.0f, true},  // absolute floor 8 * Epsilon near zero
        {0.0f, Mathf::Epsilon * 8.0f, false},
        {0.0f, 1e-30f, false},
        {-2.0f, 2.0f, false},
    };
    for (const Case& c : cases) {
        // Checked in both orders, since the answer must not depend on which argument is larger.
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, RoundingSendsHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {3.5f, 4},   {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
        // Rounding -0.5 may give negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(value), static_cast<float>(expected)) << value;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, WrappingAndAngleHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // Negative input wraps up into the range, unlike std::fmod, which would keep the sign and give
    // -10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    // The value climbs to 2 and comes back, a cycle of 4: 3 is one step into the way down, and 5
    // is one step into the next climb.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    // The result is the signed shortest turn from the first angle to the second: 340 becomes -20.
    // An exact half turn comes out as +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);  // the short way, unwrapped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step exceeds the 20 degrees left, so the target is returned as given, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, InterpolationClampsWhereItShould) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave no range to divide by, so the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 2.0f), 1.0f);
    // Zero counts as positive, negative zero included.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f;
    // The velocity is passed by reference and must be handed back unchanged on the next call,
    // since it carries the motion from frame to frame.
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 150; ++frame) {  // 3 s at 50 fps, smooth time 0.3 s
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        ASSERT_GE(value, previous) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // After one smooth time a critically damped spring has covered 1 - 3/e^2 of the way.
    value = 0.0f;
    velocity = 0.0f;
    // 15 frames of 0.02 s make exactly one smooth time of 0.3 s. The expected value is 1 - 0.406 =
    // 0.594.
    for (int frame = 0; frame < 15; ++frame) {
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    }
    EXPECT_NEAR(value, 1.0f - 3.0f / std::exp(2.0f), 0.02f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeedAndAngles) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        const float before = value;
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.3f, 5.0f, 0.02f);
        // The extra 0.1% absorbs rounding in the subtraction and division.
        ASSERT_LE((value - before) / 0.02f, 5.0f * 1.001f);
    }
    float angle = 350.0f;
    velocity = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    }
    // The raw angle ends near 370, so it is compared through DeltaAngle, which ignores full turns.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
    EXPECT_GT(angle, 350.0f);  // went up through 360, not down through 180
}

// With the game paused the frame time is 0: a value resting on its target must stay finite and still.
TEST(MathfTest, SmoothDampWithZeroFrameTimeStaysPut) {
    struct Case {
        float current, target, velocity;
    } cases[] = {{5.0f, 5.0f, 0.0f}, {2.0f, 5.0f, 3.0f}, {-1.0f, 5.0f, 0.0f}};
    for (const Case& c : cases) {
        float velocity = c.velocity;
        // A velocity worked out as change over frame time would be 0 / 0 here. The resulting NaN
        // would be fed back in and spoil the frames after the pause.
        const float value = Mathf::SmoothDamp(c.current, c.target, velocity, 0.3f, Mathf::Infinity, 0.0f);
        EXPECT_EQ(value, c.current);
        EXPECT_TRUE(std::isfinite(velocity));
        EXPECT_EQ(velocity, c.velocity);
    }
}

}  // namespace
}  // namespace engine

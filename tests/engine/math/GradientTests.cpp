/*
 * Checks that a gradient treats colour and alpha as two separate tracks, each ordered by time,
 * blended linearly between neighbouring keys and held beyond its end keys.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GradientTest, NewGradientIsOpaqueWhite) {
    const Gradient g;
    EXPECT_TRUE(g.Evaluate(0.0f).Equals(Color::White()));
    EXPECT_TRUE(g.Evaluate(0.7f).Equals(Color::White()));
    EXPECT_EQ(g.ColorKeys().size(), 2u);
    EXPECT_EQ(g.AlphaKeys().size(), 2u);
}

TEST(GradientTest, ColourAndAlphaBlendSeparatelyAndHoldBeyondTheEndKeys) {
    // Keys given out of order; the first colour key is not at 0 and the last alpha key not at 1.
    const Gradient g({{Color::Blue(), 1.0f}, {Color::Red(), 0.25f}, {Color::Green(), 0.75f}},
                     {{1.0f, 0.0f}, {0.0f, 0.5f}});
    struct Case {
        float time;
        Color expected;
    };
    // At 0.875 the colour is halfway from green at 0.75 to blue at 1, while alpha has stayed at 0
    // since its last key at 0.5.
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},      {0.0f, {1, 0, 0, 1}},         {0.25f, {1, 0, 0, 0.5f}},
        {0.5f, {0.5f, 0.5f, 0, 0}}, {0.875f, {0, 0.5f, 0.5f, 0}}, {1.0f, {0, 0, 1, 0}},
        {3.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(g.Evaluate(c.time) == c.expected) << c.time;
    }
    EXPECT_EQ(g.ColorKeys().front().time, 0.25f);
}

TEST(GradientTest, KeysCanBeReplaced) {
    Gradient g;
    // Alpha keys give the alpha first and the time second: 0.2 at time 0 and 0.6 at time 1, hence
    // 0.4 halfway.
    g.SetAlphaKeys({{0.2f, 0.0f}, {0.6f, 1.0f}});
    EXPECT_TRUE(g.Evaluate(0.5f) == Color(1, 1, 1, 0.4f));
    g.SetColorKeys({{Color::Black(), 0.0f}});
    EXPECT_TRUE(g.Evaluate(0.5f) == Color(0, 0, 0, 0.4f));
    // Empty lists bring back opaque white.
    g.SetKeys({}, {});
    EXPECT_TRUE(g.Evaluate(0.5f).Equals(Color::White()));
}

}  // namespace
}  // namespace engine

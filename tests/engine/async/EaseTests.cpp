/*
 * Checks easing functions as plain calculations: their ends, some worked values, and the curves
 * that leave the range from 0 to 1. No scene or frame loop is involved.
 */
#include <cmath>

#include "engine/async/Ease.h"
#include "engine/math/AnimationCurve.h"
#include "gtest/gtest.h"

namespace engine {
namespace {

TEST(EaseTests, EveryEaseRunsFromZeroToOne) {
    // Relies on the enum values being consecutive from Linear up to Custom, which is left out
    // because it has no built-in curve. A new ease placed between them is covered automatically.
    for (int e = static_cast<int>(Ease::Linear); e < static_cast<int>(Ease::Custom); ++e) {
        SCOPED_TRACE(e);
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-4f);
        EXPECT_TRUE(std::isfinite(Easing::Evaluate(ease, 0.37f)));
    }
}

TEST(EaseTests, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    for (const Case c : {
             Case{Ease::Linear, 0.25f, 0.25f},
             Case{Ease::OutQuad, 0.5f, 0.75f},
             Case{Ease::InQuad, 0.5f, 0.25f},
             Case{Ease::InOutQuad, 0.25f, 0.125f},
             Case{Ease::OutCubic, 0.5f, 0.875f},
             Case{Ease::InOutSine, 0.5f, 0.5f},
             Case{Ease::OutBounce, 1.0f / 2.75f, 1.0f},
             Case{Ease::InExpo, 0.5f, 0.03125f},
         }) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

// These eases leave the 0 to 1 range on the way, so callers cannot treat a result as a clamped
// fraction.
TEST(EaseTests, BackAndElasticOvershootAndFlashesDip) {
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    // A larger overshoot goes further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    // Two flashes dip back to the start value at a quarter of the way.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.25f, 2.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InFlash, 0.5f), 0.25f, 1e-5f);  // no flashes: the plain curve
}

}  // namespace
}  // namespace engine

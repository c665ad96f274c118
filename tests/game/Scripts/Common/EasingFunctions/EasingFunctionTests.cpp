#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"

namespace {

using Common::EasingFunctions::EasingFunction;
using Ease = EasingFunction::Ease;

struct CurveRow {
    Ease ease;
    const char* name;
    // Values on the unit range at 0, 0.25, 0.5, 0.75 and 1.
    float values[5];
};

constexpr float Samples[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

void ExpectRows(const std::vector<CurveRow>& rows) {
    for (const auto& row : rows) {
        const auto f = EasingFunction::GetEasingFunction(row.ease);
        ASSERT_TRUE(f) << row.name;
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(f(0.0f, 1.0f, Samples[i]), row.values[i], 2e-6f) << row.name << " at " << Samples[i];
        }
    }
}

// The polynomial, sine and circular families match the published equations (computed independently in
// double precision) everywhere.
TEST(EasingFunctionTest, PolynomialSineAndCircularFamiliesMatchThePublishedEquations) {
    ExpectRows({
        {Ease::EaseInQuad, "EaseInQuad", {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {Ease::EaseOutQuad, "EaseOutQuad", {0, 0.4375f, 0.75f, 0.9375f, 1}},
        {Ease::EaseInOutQuad, "EaseInOutQuad", {0, 0.125f, 0.5f, 0.875f, 1}},
        {Ease::EaseInCubic, "EaseInCubic", {0, 0.015625f, 0.125f, 0.421875f, 1}},
        {Ease::EaseOutCubic, "EaseOutCubic", {0, 0.578125f, 0.875f, 0.984375f, 1}},
        {Ease::EaseInOutCubic, "EaseInOutCubic", {0, 0.0625f, 0.5f, 0.9375f, 1}},
        {Ease::EaseInQuart, "EaseInQuart", {0, 0.00390625f, 0.0625f, 0.31640625f, 1}},
        {Ease::EaseOutQuart, "EaseOutQuart", {0, 0.68359375f, 0.9375f, 0.99609375f, 1}},
        {Ease::EaseInOutQuart, "EaseInOutQuart", {0, 0.03125f, 0.5f, 0.96875f, 1}},
        {Ease::EaseInQuint, "EaseInQuint", {0, 0.0009765625f, 0.03125f, 0.237304688f, 1}},
        {Ease::EaseOutQuint, "EaseOutQuint", {0, 0.762695312f, 0.96875f, 0.999023438f, 1}},
        {Ease::EaseInOutQuint, "EaseInOutQuint", {0, 0.015625f, 0.5f, 0.984375f, 1}},
        {Ease::EaseInSine, "EaseInSine", {0, 0.0761204675f, 0.292893219f, 0.617316568f, 1}},
        {Ease::EaseOutSine, "EaseOutSine", {0, 0.382683432f, 0.707106781f, 0.923879533f, 1}},
        {Ease::EaseInOutSine, "EaseInOutSine", {0, 0.146446609f, 0.5f, 0.853553391f, 1}},
        {Ease::EaseInCirc, "EaseInCirc", {0, 0.0317541634f, 0.133974596f, 0.338562172f, 1}},
        {Ease::EaseOutCirc, "EaseOutCirc", {0, 0.661437828f, 0.866025404f, 0.968245837f, 1}},
        {Ease::EaseInOutCirc, "EaseInOutCirc", {0, 0.0669872981f, 0.5f, 0.933012702f, 1}},
        {Ease::Linear, "Linear", {0, 0.25f, 0.5f, 0.75f, 1}},
    });
}

// The exponential curves have no special case at their ends, unlike the published ones (which give
// exactly 0 and 1 there): in at 0 is 1/1024, out at 1 is 1023/1024, in-out 1/2048 and 1 - 1/2048.
// Inside the range they agree with the published values.
TEST(EasingFunctionTest, ExponentialFamilyKeepsItsFormulaAtTheEnds) {
    ExpectRows({
        {Ease::EaseInExpo, "EaseInExpo", {0.0009765625f, 0.00552427173f, 0.03125f, 0.176776695f, 1}},
        {Ease::EaseOutExpo, "EaseOutExpo", {0, 0.823223305f, 0.96875f, 0.994475728f, 0.9990234375f}},
        {Ease::EaseInOutExpo, "EaseInOutExpo", {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.99951171875f}},
    });
    EXPECT_FLOAT_EQ(EasingFunction::EaseInExpo(0.0f, 1024.0f, 0.0f), 1.0f);
}

// Bounce and back match the published equations, e.g. easeOutBounce(0.5) = 0.765625 and
// easeOutBack(0.5) = 1.0876975.
TEST(EasingFunctionTest, BounceAndBackFamiliesMatchThePublishedEquations) {
    ExpectRows({
        {Ease::EaseInBounce, "EaseInBounce", {0, 0.02734375f, 0.234375f, 0.52734375f, 1}},
        {Ease::EaseOutBounce, "EaseOutBounce", {0, 0.47265625f, 0.765625f, 0.97265625f, 1}},
        {Ease::EaseInOutBounce, "EaseInOutBounce", {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
        {Ease::EaseInBack, "EaseInBack", {0, -0.0641365625f, -0.0876975f, 0.182590312f, 1}},
        {Ease::EaseOutBack, "EaseOutBack", {0, 0.817409688f, 1.0876975f, 1.06413656f, 1}},
        {Ease::EaseInOutBack, "EaseInOutBack", {0, -0.0996818437f, 0.5f, 1.09968184f, 1}},
    });
    for (const auto& [v, expected] :
         std::vector<std::pair<float, float>>{{0.2f, 0.3025f}, {0.8f, 0.94f}, {0.95f, 0.9845312f}}) {
        EXPECT_NEAR(EasingFunction::EaseOutBounce(0.0f, 1.0f, v), expected, 1e-6f) << v;
    }
    // The band limits belong to the higher band: the slope there is that band's (falling), not the
    // rising slope of the band below.
    EXPECT_NEAR(EasingFunction::EaseOutBounceD(0.0f, 1.0f, 0.36363637f),
                2 * 7.5625f * (0.36363637f - 0.54545456f), 1e-5f);
    EXPECT_NEAR(EasingFunction::EaseOutBounceD(0.0f, 1.0f, 0.72727275f),
                2 * 7.5625f * (0.72727275f - 0.8181818f), 1e-5f);
}

// In and out elastic match the published equations; the in-out form keeps the period 0.3 where the
// published one uses 0.45, so its inner values differ from the published table (0.0119694, 0.9880306).
TEST(EasingFunctionTest, ElasticFamilyAndItsExactEnds) {
    ExpectRows({
        {Ease::EaseInElastic, "EaseInElastic", {0, -0.00552427173f, -0.015625f, 0.0883883476f, 1}},
        {Ease::EaseOutElastic, "EaseOutElastic", {0, 0.911611652f, 1.015625f, 1.00552427f, 1}},
        {Ease::EaseInOutElastic, "EaseInOutElastic", {0, -0.0078125f, 0.5f, 1.0078125f, 1}},
    });
    EXPECT_FLOAT_EQ(EasingFunction::EaseOutElastic(0.0f, 1.0f, 0.1f), 1.25f);
    for (const Ease ease : {Ease::EaseInElastic, Ease::EaseOutElastic, Ease::EaseInOutElastic}) {
        const auto f = EasingFunction::GetEasingFunction(ease);
        EXPECT_EQ(f(3.0f, 7.5f, 0.0f), 3.0f);
        EXPECT_EQ(f(3.0f, 7.5f, 1.0f), 7.5f);
    }
}

TEST(EasingFunctionTest, SpringPunchAndCustomCurve) {
    ExpectRows({
        {Ease::Spring, "Spring", {0, 0.663336709f, 1.0510158f, 0.986345141f, 1}},
        {Ease::Punch, "Punch", {0, -0.153093109f, 0.0270632939f, 0, 0}},
        {Ease::CustomCurve, "CustomCurve", {0, 0.25f, 0.5f, 0.75f, 1}},
    });
    // Punch ignores start and end inside the range and answers the start outside it.
    EXPECT_EQ(EasingFunction::Punch(5.0f, 9.0f, 0.0f), 5.0f);
    EXPECT_EQ(EasingFunction::Punch(5.0f, 9.0f, 1.0f), 5.0f);
    EXPECT_NEAR(EasingFunction::Punch(5.0f, 9.0f, 0.1f), -0.4330127f, 1e-6f);
    EXPECT_FLOAT_EQ(EasingFunction::Punch(5.0f, 9.0f, 0.05f), EasingFunction::Punch(0.0f, 1.0f, 0.05f));
    EXPECT_NEAR(EasingFunction::Punch(0.0f, 1.0f, 0.05f), 0.6123724f, 1e-6f);

    // With a shared curve set, CustomCurve follows it (clamped to the range).
    EasingFunction::SetAnimationCurve(
        std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f)));
    EXPECT_FLOAT_EQ(EasingFunction::CustomCurve(0.0f, 10.0f, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(EasingFunction::CustomCurve(0.0f, 10.0f, 0.75f), 10.0f);
    EasingFunction::SetAnimationCurve(nullptr);
    EXPECT_FLOAT_EQ(EasingFunction::CustomCurve(0.0f, 10.0f, 0.75f), 7.5f);
}

TEST(EasingFunctionTest, OnlyLinearSpringAndCustomCurveClamp) {
    EXPECT_EQ(EasingFunction::Linear(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(EasingFunction::Linear(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(EasingFunction::Spring(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(EasingFunction::CustomCurve(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(EasingFunction::EaseInQuad(0.0f, 10.0f, 2.0f), 40.0f);
    EXPECT_TRUE(std::isnan(EasingFunction::EaseInCirc(0.0f, 1.0f, 2.0f)));
}

// Every curve but Punch scales with the change and shifts with the start.
TEST(EasingFunctionTest, CurvesAreAffineInStartAndEnd) {
    for (int e = 0; e <= 33; ++e) {
        const auto ease = static_cast<Ease>(e);
        if (ease == Ease::Punch) {
            continue;
        }
        const auto f = EasingFunction::GetEasingFunction(ease);
        for (const float v : {0.1f, 0.3f, 0.6f, 0.9f}) {
            EXPECT_NEAR(f(2.0f, -3.0f, v), 2.0f - 5.0f * f(0.0f, 1.0f, v), 2e-5f) << e << " at " << v;
        }
    }
}

TEST(EasingFunctionTest, LookupCoversTheEnumerationAndNothingElse) {
    EXPECT_FALSE(EasingFunction::GetEasingFunction(static_cast<Ease>(34)));
    EXPECT_FALSE(EasingFunction::GetEasingFunction(static_cast<Ease>(-1)));
    EXPECT_FALSE(EasingFunction::GetEasingFunctionDerivative(Ease::CustomCurve));
    EXPECT_FALSE(EasingFunction::GetEasingFunctionDerivative(static_cast<Ease>(34)));

    const auto linear = EasingFunction::GetEasingFunction(static_cast<Ease>(21));
    EXPECT_EQ(linear(0.0f, 10.0f, 1.5f), 10.0f);
    const auto a = EasingFunction::GetEasingFunction(Ease::EaseOutBack);
    const auto b = EasingFunction::GetEasingFunction(Ease::EaseOutBack);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a(1.0f, 2.0f, 0.3f), b(1.0f, 2.0f, 0.3f));
    for (int e = 0; e <= 33; ++e) {
        EXPECT_TRUE(EasingFunction::GetEasingFunction(static_cast<Ease>(e))) << e;
        EXPECT_EQ(static_cast<bool>(EasingFunction::GetEasingFunctionDerivative(static_cast<Ease>(e))),
                  e != 32)
            << e;
    }
}

// Each derivative is the rate of change of its curve: per unit of value, or per unit of doubled
// progress for the in-out curves that double it. Checked against a central difference.
TEST(EasingFunctionTest, DerivativesAreTheRatesOfTheirCurves) {
    const auto doubles = [](Ease ease) {
        switch (ease) {
            case Ease::EaseInOutQuad:
            case Ease::EaseInOutCubic:
            case Ease::EaseInOutQuart:
            case Ease::EaseInOutQuint:
            case Ease::EaseInOutExpo:
            case Ease::EaseInOutCirc:
            case Ease::EaseInOutBounce:
            case Ease::EaseInOutBack:
            case Ease::EaseInOutElastic:
                return true;
            default:
                return false;
        }
    };
    for (int e = 0; e <= 33; ++e) {
        const auto ease = static_cast<Ease>(e);
        if (ease == Ease::CustomCurve) {
            continue;
        }
        const auto f = EasingFunction::GetEasingFunction(ease);
        const auto d = EasingFunction::GetEasingFunctionDerivative(ease);
        for (const float v : {0.1f, 0.3f, 0.45f, 0.6f, 0.8f}) {
            const double h = 1e-3;
            const double numeric = (static_cast<double>(f(1.0f, 3.0f, static_cast<float>(v + h))) -
                                    static_cast<double>(f(1.0f, 3.0f, static_cast<float>(v - h)))) /
                                   (2 * h) * (doubles(ease) ? 0.5 : 1.0);
            const double analytic = d(1.0f, 3.0f, v);
            EXPECT_NEAR(analytic, numeric, 1e-2 * std::max(1.0, std::abs(numeric))) << e << " at " << v;
        }
    }
}

}  // namespace

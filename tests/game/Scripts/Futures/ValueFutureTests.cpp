#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Scripts/Futures/InterpolateValueFuture.h"
#include "game/Scripts/Futures/LinearFloatParameterFuture.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace TobbleTests {
namespace {

using Basement::ZuvekFramework::Futures::IFuture;

// A parameter reached through code, recording every value written to it.
struct Parameter {
    float value = 0.0f;
    std::vector<float> writes;
    Futures::LinearFloatParameterFuture::GetterFunction Getter() {
        return [this] { return value; };
    }
    Futures::LinearFloatParameterFuture::SetterFunction Setter() {
        return [this](float v) {
            value = v;
            writes.push_back(v);
        };
    }
};

class ValueFutureTest : public AnimationTest {};

// Each frame's value comes from the value at run, the target and the elapsed time only.
TEST_F(ValueFutureTest, LinearParameterRampsFromItsValueAtRun) {
    Parameter p;
    auto ramp = std::make_shared<Futures::LinearFloatParameterFuture>(p.Getter(), p.Setter(), 1.0f, 1.0f);
    ramp->Run();
    Frame();
    p.value = 100.0f;  // whatever the previous frame left does not matter
    Frames(3);
    EXPECT_TRUE(ramp->isDone());
    EXPECT_EQ(p.writes, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(UpdateLoopItems(), 0);
}

TEST_F(ValueFutureTest, LinearParameterFinishesEarlyOrAtOnce) {
    // A parameter that snaps to its target on the first write: done in that frame.
    float value = 0.0f;
    auto snapping = std::make_shared<Futures::LinearFloatParameterFuture>(
        [&] { return value; }, [&](float) { value = 1.2f; }, 1.2f, 1.0f);
    snapping->Run();
    Frame();
    EXPECT_TRUE(snapping->isDone());

    // No duration: the target at run, and never on the loop.
    Parameter p;
    auto instant = std::make_shared<Futures::LinearFloatParameterFuture>(p.Getter(), p.Setter(), 1.02f, 0.0f);
    instant->Run();
    EXPECT_TRUE(instant->isDone());
    EXPECT_EQ(p.writes, (std::vector<float>{1.02f}));
    EXPECT_EQ(UpdateLoopItems(), 0);

    // Cancelled: the last written value stays.
    Parameter q;
    auto cancelled =
        std::make_shared<Futures::LinearFloatParameterFuture>(q.Getter(), q.Setter(), 1.0f, 1.0f);
    cancelled->Run();
    Frame();
    cancelled->Cancel();
    EXPECT_EQ(q.value, 0.25f);

    // Reused after finishing: ramps again instead of finishing on its first frame.
    ASSERT_TRUE(cancelled->Reuse());
    q.value = 0.0f;
    cancelled->Run();
    Frame();
    EXPECT_FALSE(cancelled->isFinished());
    EXPECT_EQ(q.value, 0.25f);
}

TEST_F(ValueFutureTest, InterpolationPassesFractionsBelowOneThenExactlyOne) {
    std::vector<float> fractions;
    IFuture* self = nullptr;
    auto fade = std::make_shared<Futures::InterpolateValueFuture<float>>(
        [&](float start, float end, float fraction, IFuture* future) {
            EXPECT_EQ(start, 0.0f);
            EXPECT_EQ(end, 0.8f);
            fractions.push_back(fraction);
            self = future;
        },
        0.0f, 0.8f, 0.5f);
    fade->Run();
    Frames(2, 0.2);
    Frame(0.2);  // reaches 0.6 s: finishes instead of passing 1.2
    EXPECT_TRUE(fade->isDone());
    ASSERT_EQ(fractions.size(), 3u);
    EXPECT_NEAR(fractions[0], 0.4f, 1e-6f);
    EXPECT_NEAR(fractions[1], 0.8f, 1e-6f);
    EXPECT_EQ(fractions[2], 1.0f);
    EXPECT_EQ(self, fade.get());

    // A cancel also ends on 1.
    fractions.clear();
    auto cancelled = std::make_shared<Futures::InterpolateValueFuture<float>>(
        [&](float, float, float fraction, IFuture*) { fractions.push_back(fraction); }, 1.0f, 0.0f, 0.5f);
    cancelled->Run();
    Frame(0.2);
    cancelled->Cancel();
    EXPECT_EQ(fractions, (std::vector<float>{0.4f, 1.0f}));
}

}  // namespace
}  // namespace TobbleTests

/*
 * Plays sequences that combine tweens, pauses and callbacks on a single timeline, and checks
 * values and events at chosen times. A frame is 0.02 s unless given, so frame counts translate
 * directly into positions on that timeline. The tweens write into local floats, which makes their
 * progress readable.
 */
#include <string>
#include <vector>

#include "engine/async/Tweens.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class SequenceTests : public AsyncFixture {
protected:
    // A linear 0 -> 1 value tween over `seconds` writing into `value`.
    static TweenPtr Ramp(float& value, float seconds) {
        // The tween keeps a reference to value, so the variable has to outlive the playing tween.
        return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f,
                                 seconds)
            ->SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTests, AppendJoinInsertIntervalAndCallbacksFollowOneTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> events;
    auto sequence = Tweens::Sequence();
    sequence->Append(Ramp(a, 0.1f))
        ->Join(Ramp(b, 0.05f))
        ->AppendInterval(0.04f)
        ->AppendCallback([&] { events.push_back("callback"); })
        ->Insert(0.2f, Ramp(c, 0.1f));
    sequence->OnComplete([&] { events.push_back("complete"); });
    // The join starts with the first tween and adds no length; the interval ends at 0.14, and the
    // insert at 0.2 runs until 0.3.
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.3f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // the nested tweens play through the sequence only

    RunFrames(3);  // 0.06 s
    EXPECT_NEAR(a, 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    RunFrames(5);  // 0.16 s: past the callback at 0.14
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
    RunFrames(4);  // 0.24 s
    EXPECT_NEAR(c, 0.4f, 1e-4f);
    RunFrames(3);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTests, RestartLoopsReplayFromTheStartAndKillStopsTheWhole) {
    float a = 0.0f;
    int callbacks = 0;
    auto sequence = Tweens::Sequence();
    sequence->AppendCallback([&] { ++callbacks; })->Append(Ramp(a, 0.04f));
    sequence->SetLoops(-1)->SetId("looping");
    RunFrames(3);  // 0.06 s: second loop, half way
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    // The callback sits at time 0 of the loop, so it has run at 0 and again at 0.04.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(Tweens::Kill("looping"), 1);
    RunFrames(2);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTests, JumpingOverAWholeNestedTweenInOneFrameStillEndsIt) {
    float a = 0.0f;
    bool nestedDone = false;
    auto sequence = Tweens::Sequence();
    sequence->AppendInterval(0.01f)
        ->Append(Ramp(a, 0.01f)->OnComplete([&] { nestedDone = true; }))
        ->AppendInterval(1.0f);
    // One 0.1 s step goes from before the nested tween, which spans 0.01 to 0.02, to far beyond
    // it. It must still reach its end value and complete.
    RunFrame(0.1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(nestedDone);
    sequence->Kill();
}

}  // namespace
}  // namespace engine::testing

/*
 * Follows single tweens through their life: start, easing, delay, loops, pause, and the ways they
 * end by completion, kill or loss of the target. A test creates a tween, sets its options before
 * the first frame, then steps frames of 0.02 s and compares the animated value and the callbacks
 * that ran. Active counts and lookups by id or target show whether a finished tween has really
 * been let go. Many tests run a frame or more beyond the end, to show that nothing moves or fires
 * again.
 */
#include <string>
#include <vector>

#include "engine/async/Tweens.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class TweenTests : public AsyncFixture {
protected:
    Transform* MakeTransform(const std::string& name = "moved") { return &Create(name)->GetTransform(); }
};

TEST_F(TweenTests, MoveStartsNextFrameEasesOutQuadAndEndsOnItsValue) {
    Transform* t = MakeTransform();
    bool completed = false;
    Tweens::Move(t, Vector3(10.0f, 0.0f, 0.0f), 0.2f)->OnComplete([&] { completed = true; });
    RunFrames(5);  // 0.1 s played: eased 0.75
    EXPECT_NEAR(t->Position().x, 7.5f, 1e-3f);
    // Nine of the ten frames have now been played, so completion must wait for the next one.
    RunFrames(4);
    EXPECT_FALSE(completed);
    RunFrame();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(t->Position().x, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTests, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesGoOn) {
    int scaledCalls = 0;
    int unscaledCalls = 0;
    Tweens::DelayedCall(0.1f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.1f, [&] { ++unscaledCalls; }, true);
    Time::SetTimeScale(0.0f);
    // Six frames are 0.12 s, just past the 0.1 s delay. The same stretch is repeated below at
    // scale 1 for the call that was frozen.
    RunFrames(6);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    Time::SetTimeScale(1.0f);
    RunFrames(6);
    EXPECT_EQ(scaledCalls, 1);
}

// A tween dies with its target; its completion runs only when it was asked to.
TEST_F(TweenTests, TargetDestroyedStopsTheTweenAndCompletesOnlyWhenAsked) {
    for (const bool completeOnDestroy : {false, true}) {
        SCOPED_TRACE(completeOnDestroy);
        Transform* t = MakeTransform();
        bool completed = false;
        TweenPtr tween = Tweens::Move(t, Vector3(1.0f, 1.0f, 0.0f), 1.0f);
        tween->SetCompleteOnTargetDestroyed(completeOnDestroy)->OnComplete([&] { completed = true; });
        RunFrames(3);
        Object::Destroy(&t->GetGameObject());
        RunFrames(2);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(completed, completeOnDestroy);
        EXPECT_FALSE(Tweens::IsTweeningTarget(t));
    }
}

TEST_F(TweenTests, CompletionMayDestroyTargetAndOwnerTwice) {
    GameObject* owner = Create("owner");
    Transform* t = MakeTransform();
    // Runs after two frames, from within the tween update, and removes the transform this tween
    // and the next one are working on. Destroying the owner, which also serves as the id, twice
    // must do no harm.
    Tweens::Scale(t, 2.0f, 0.04f)->SetId(owner)->OnComplete([&] {
        Object::DestroyImmediate(&t->GetGameObject());
        Object::Destroy(owner);
        Object::Destroy(owner);
    });
    Tweens::Move(t, Vector3(5.0f, 0.0f, 0.0f), 1.0f);  // a second tween on the target it destroyed
    RunFrames(5);
    // Includes the Move, which had most of its second left when its target went.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(GameObject::Find("owner"), nullptr);
}

TEST_F(TweenTests, KillByIdOrTargetWithOrWithoutCompletion) {
    Host* owner = Create("owner")->AddComponent<Host>();
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    std::vector<std::string> completed;
    Tweens::MoveX(a, 4.0f, 1.0f)->SetId(owner)->OnComplete([&] { completed.push_back("a"); });
    Tweens::MoveY(b, 4.0f, 1.0f)->SetId(owner)->OnComplete([&] { completed.push_back("b"); });
    Tweens::ScaleY(b, 3.0f, 1.0f)->OnComplete([&] { completed.push_back("b scale"); });
    RunFrames(2);
    EXPECT_TRUE(Tweens::IsTweeningTarget(b));
    EXPECT_TRUE(Tweens::IsTweening(owner));

    EXPECT_EQ(Tweens::KillTarget(b, true), 2);  // jumps to the end and completes
    EXPECT_FLOAT_EQ(b->Position().y, 4.0f);
    EXPECT_FLOAT_EQ(b->LocalScale().y, 3.0f);
    EXPECT_FALSE(Tweens::IsTweeningTarget(b));

    const float aX = a->Position().x;
    // Only the tween on `a` is left under this id, as the one on `b` went with KillTarget. No
    // completion was asked for, so "a" is missing from the list below.
    EXPECT_EQ(Tweens::Kill(owner), 1);  // the owner's remaining tween, stopped where it is
    RunFrames(2);
    EXPECT_FLOAT_EQ(a->Position().x, aX);
    EXPECT_EQ(completed, (std::vector<std::string>{"b", "b scale"}));
    EXPECT_FALSE(Tweens::IsTweening(owner));
}

TEST_F(TweenTests, CompleteWithoutCallbacksJumpsToTheEndQuietly) {
    Transform* t = MakeTransform();
    bool completed = false;
    TweenPtr tween =
        Tweens::LocalMove(t, Vector3(0.0f, 3.0f, 0.0f), 1.0f)->OnComplete([&] { completed = true; });
    // Applies the end value at once, without a frame; false leaves out the completion callback.
    tween->Complete(false);
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 3.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTests, DelayLoopsYoyoAndPause) {
    float value = 0.0f;
    int steps = 0;
    TweenPtr tween = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.1f);
    // Timeline: 0.1 s delay, 0.1 s up to 1 and 0.1 s back to 0. The step callback runs at the end
    // of each way, which makes two.
    tween->SetEase(Ease::Linear)->SetDelay(0.1f)->SetLoops(2, LoopType::Yoyo)->OnStepComplete([&] {
        ++steps;
    });
    RunFrames(5);  // the delay
    EXPECT_FLOAT_EQ(value, 0.0f);
    RunFrames(5);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    tween->Pause();
    // Paused at the turning point, so these frames must not count towards the way back.
    RunFrames(3);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    tween->Play();
    // 0.06 s of the 0.1 s way back: 1 - 0.6 = 0.4.
    RunFrames(3);
    EXPECT_NEAR(value, 0.4f, 1e-4f);  // on its way back
    RunFrames(2);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(tween->IsActive());

    float stacked = 0.0f;
    // Incremental loops start where the last one ended: 0 to 1, 1 to 2, 2 to 3, at one frame per
    // loop.
    Tweens::To<float>([&] { return stacked; }, [&](const float& v) { stacked = v; }, 1.0f, 0.02f)
        ->SetLoops(3, LoopType::Incremental);
    RunFrames(4);
    EXPECT_FLOAT_EQ(stacked, 3.0f);
}

TEST_F(TweenTests, RelativeFromAndValueTweens) {
    Transform* t = MakeTransform();
    t->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    // Relative turns the 2 into an offset from the start: 1 + 2 = 3.
    Tweens::MoveX(t, 2.0f, 0.02f)->SetRelative();
    RunFrames(2);
    EXPECT_FLOAT_EQ(t->Position().x, 3.0f);

    // From swaps the ends: the scale starts at the given 0 and runs back to the 1 it had before.
    Tweens::ScaleX(t, 0.0f, 0.02f)->From();
    EXPECT_FLOAT_EQ(t->LocalScale().x, 0.0f);  // jumps to the given value at once
    RunFrames(2);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.0f);

    std::vector<float> seen;
    Tweens::Value(0.0f, 1.0f, 0.04f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
    // Two frames fill the 0.04 s. The third shows that no call follows the final value, and the
    // start value 0 is not reported either.
    RunFrames(3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(seen[1], 1.0f);
}

TEST_F(TweenTests, RotationTakesTheShortestWayUnlessToldOtherwise) {
    Transform* fast = MakeTransform("fast");
    Transform* full = MakeTransform("full");
    fast->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 350.0f));
    full->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 350.0f));
    // The short way from 350 to 10 is +20 degrees, so half way is 360, the same as 0. The other
    // tween takes the numbers literally, -340 degrees, and is at 180 half way.
    Tweens::LocalRotate(fast, Vector3(0.0f, 0.0f, 10.0f), 0.04f)->SetEase(Ease::Linear);
    Tweens::LocalRotate(full, Vector3(0.0f, 0.0f, 10.0f), 0.04f, RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear);
    RunFrame();  // half way
    // DeltaAngle compares modulo a full turn, so readings just below 360 and just above 0 both
    // pass.
    EXPECT_NEAR(Mathf::DeltaAngle(fast->LocalEulerAngles().z, 0.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(Mathf::DeltaAngle(full->LocalEulerAngles().z, 180.0f), 0.0f, 1e-2f);

    Transform* spun = MakeTransform("spun");
    Tweens::Rotate(spun, Vector3(0.0f, 0.0f, 90.0f), 0.04f, RotateMode::WorldAxisAdd);
    // Two additive turns on one transform must sum to 180 degrees rather than overwrite each
    // other.
    Tweens::Rotate(spun, Vector3(0.0f, 0.0f, 90.0f), 0.04f, RotateMode::WorldAxisAdd);
    RunFrames(3);
    EXPECT_NEAR(Mathf::DeltaAngle(spun->EulerAngles().z, 180.0f), 0.0f, 1e-2f);
}

TEST_F(TweenTests, ACallbackErrorIsLoggedAndOtherTweensGoOn) {
    Transform* t = MakeTransform();
    // Throws in the first frame, while the move below still has half of its way to go.
    Tweens::DelayedCall(0.02f, [] { throw InvalidOperationException("tween callback broke"); });
    Tweens::MoveX(t, 1.0f, 0.04f);
    RunFrames(3);
    EXPECT_TRUE(log->Contains("tween callback broke"));
    EXPECT_FLOAT_EQ(t->Position().x, 1.0f);
}

}  // namespace
}  // namespace engine::testing

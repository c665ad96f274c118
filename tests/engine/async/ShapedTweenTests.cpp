/*
 * Samples tweens whose motion is more than a straight blend, such as arcs, paths, shakes and
 * punches. A test starts one on a fresh transform, steps frames of 0.02 s and compares the
 * transform with values worked out by hand at the middle and the end, or with bounds along the
 * way.
 */
#include <cmath>
#include <string>

#include "engine/async/Tweens.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class ShapedTweenTests : public AsyncFixture {
protected:
    Transform* MakeTransform() { return &Create("shaped")->GetTransform(); }
};

TEST_F(ShapedTweenTests, JumpArcsToItsApexAndLandsOnTheEnd) {
    Transform* t = MakeTransform();
    Tweens::Jump(t, Vector3(4.0f, 0.0f, 0.0f), 2.0f, 1, 0.2f)->SetEase(Ease::Linear);
    RunFrames(5);  // half way: the top of the only arc
    EXPECT_NEAR(t->Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(t->Position().y, 2.0f, 1e-3f);
    RunFrames(5);
    EXPECT_NEAR(t->Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(t->Position().y, 0.0f, 1e-5f);
}

TEST_F(ShapedTweenTests, PathRunsAtConstantSpeedThroughItsWaypoints) {
    Transform* t = MakeTransform();
    Tweens::Path(t, {Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 3.0f, 0.0f)}, 0.08f)->SetEase(Ease::Linear);
    RunFrame();  // a quarter of the time: the end of the first, one-unit segment of four
    EXPECT_NEAR(t->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->Position().y, 0.0f, 1e-4f);
    RunFrames(3);
    EXPECT_NEAR(t->Position().y, 3.0f, 1e-5f);
}

TEST_F(ShapedTweenTests, SpeedBasedDurationFollowsTheDistance) {
    Transform* t = MakeTransform();
    bool done = false;
    // With SetSpeedBased the third argument is a speed, not a duration: 4 units at 20 per second
    // take 0.2 s, which is ten frames.
    Tweens::MoveX(t, 4.0f, 20.0f)->SetSpeedBased()->SetEase(Ease::Linear)->OnComplete([&] { done = true; });
    RunFrames(5);  // 0.1 s at 20 units per second
    EXPECT_NEAR(t->Position().x, 2.0f, 1e-3f);
    RunFrames(5);
    EXPECT_TRUE(done);
}

TEST_F(ShapedTweenTests, ShakeStaysWithinItsStrengthAndEndsAtRest) {
    Transform* t = MakeTransform();
    t->SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    Tweens::ShakePosition(t, 0.5f, Vector3(1.0f, 0.5f, 0.0f), 20);
    bool moved = false;
    // 24 frames cover 0.48 s of the 0.5 s shake, so the bounds are checked while it is still
    // running.
    for (int i = 0; i < 24; ++i) {
        RunFrame();
        const Vector3 offset = t->LocalPosition() - Vector3(5.0f, 5.0f, 0.0f);
        EXPECT_LE(std::fabs(offset.x), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-4f);
        // Without this a shake that did nothing would pass the bounds.
        moved = moved || offset.Magnitude() > 0.05f;
    }
    EXPECT_TRUE(moved);
    RunFrames(2);
    EXPECT_TRUE(Vector3::Distance(t->LocalPosition(), Vector3(5.0f, 5.0f, 0.0f)) < 1e-5f);

    TweenPtr endless = Tweens::ShakeRotation(t, 0.1f, Vector3(0.0f, 0.0f, 10.0f), 10, 90.0f, false);
    endless->SetLoops(-1);
    // 0.4 s is four times the length of one loop, so being active afterwards shows that it
    // repeats.
    RunFrames(20);
    EXPECT_TRUE(endless->IsActive());
    endless->Kill();
}

TEST_F(ShapedTweenTests, PunchSpringsBackAndStaysAboveTheStartWithoutElasticity) {
    Transform* t = MakeTransform();
    Tweens::PunchScale(t, Vector3(0.5f, 0.5f, 0.0f), 0.4f, 10, 0.0f);
    float highest = 1.0f;
    // 19 frames stop at 0.38 s, just short of the end at 0.4 s.
    for (int i = 0; i < 19; ++i) {
        RunFrame();
        EXPECT_GE(t->LocalScale().x, 1.0f - 1e-5f);
        highest = std::max(highest, t->LocalScale().x);
    }
    EXPECT_GT(highest, 1.3f);
    RunFrames(2);
    EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing

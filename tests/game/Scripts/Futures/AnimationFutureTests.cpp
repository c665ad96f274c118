/*
 * Runs the animation futures for a known number of frames and compares the alpha, colour,
 * rotation, scale or position they write with values worked out by hand. A case creates a target,
 * builds a future on it, calls Run and then steps the scene; Run itself may already write a start
 * value or finish the future. With frames of 0.25 s, a one-second future passes through progress
 * 0.25, 0.5, 0.75 and 1. Two cases use tables of factories to check cancelling and the loss of the
 * target across several kinds of future, and the last ones cover frozen time, an overlong frame
 * and reuse.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Futures/AngleShakeFuture.h"
#include "game/Scripts/Futures/CanvasAlphaFuture.h"
#include "game/Scripts/Futures/ImageColorFuture.h"
#include "game/Scripts/Futures/LinearShakeFuture.h"
#include "game/Scripts/Futures/LocalRotationFuture.h"
#include "game/Scripts/Futures/ScaleTransformAnimationCurveFuture.h"
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"
#include "game/Scripts/Futures/SpriteRendererColorFuture.h"
#include "game/Scripts/Futures/TranslateAnchoredPositionEasingFunctionFuture.h"
#include "game/Scripts/Futures/TranslatePositionAnimationCurveFuture.h"
#include "game/Scripts/Futures/TranslatePositionEasingFunctionFuture.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace TobbleTests {
namespace {

using Basement::ZuvekFramework::Futures::FutureCompletionState;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using engine::AnimationCurve;
using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Ease = Common::EasingFunctions::EasingFunction::Ease;
using Game::Effects::AnimationCurveLibrary::DynamicData;

// Compares axis by axis, so a failure names the component that is off.
void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

class AnimationFutureTest : public AnimationTest {};

// Four fixed decimals let results of different kinds be compared as strings and hide differences
// too small to show in the fourth decimal.
std::string Text(const Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.4f, %.4f, %.4f)", v.x, v.y, v.z);
    return buffer;
}
// A single number goes into x, so that it shares the vector format: 1 becomes (1.0000, 0.0000,
// 0.0000).
std::string Text(float value) {
    return Text(Vector3(value, 0.0f, 0.0f));
}

TEST_F(AnimationFutureTest, CanvasAlphaRampsClampsAndEndsOnItsEnd) {
    auto* group = Create("Group")->AddComponent<Fade>();
    // Start and end are only about 1e-7 apart, which the future treats as nothing to animate: it
    // is done within Run and never enters the update loop. The group's alpha was 1 before, so the
    // value check also shows that Run wrote to it.
    auto shortcut = std::make_shared<Futures::CanvasAlphaFuture>(group, 0.5f, 0.5000001f, 1.0f);
    shortcut->Run();
    EXPECT_TRUE(shortcut->isDone());
    EXPECT_FLOAT_EQ(group->alpha, 0.5000001f);
    EXPECT_EQ(UpdateLoopItems(), 0);

    // Alphas are clamped: a start of -1 starts from 0.
    auto fade = std::make_shared<Futures::CanvasAlphaFuture>(group, -1.0f, 1.0f, 1.0f);
    fade->Run();
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frame();
        seen.push_back(group->alpha);
    }
    // Quarters are exact floats, so plain equality works. Without the clamp the way would be from
    // -1 to 1 and the first frame would show -0.5.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(fade->isDone());

    // The two-argument form starts from the group's alpha now.
    group->alpha = 0.2f;
    auto out = std::make_shared<Futures::CanvasAlphaFuture>(group, 0.0f, 0.5f);
    out->Run();
    Frame();
    // One frame is half of the 0.5 s, so the alpha is halfway from 0.2 to 0.
    EXPECT_NEAR(group->alpha, 0.1f, 1e-6f);
}

TEST_F(AnimationFutureTest, ColourFuturesMoveEachChannelAndTheAlphaForms) {
    auto* sprite = Create("Sprite")->AddComponent<Tint>();
    sprite->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    auto future =
        std::make_shared<Futures::SpriteRendererColorFuture>(sprite, Color(0.0f, 0.0f, 1.0f, 0.0f), 1.0f);
    future->Run();
    Frame();
    // A quarter of the way from opaque red to transparent blue: red and alpha drop from 1 to 0.75,
    // and blue rises from 0 to 0.25.
    ExpectColor(sprite->color, Color(0.75f, 0.0f, 0.25f, 0.75f));
    Frames(3);
    ExpectColor(sprite->color, Color(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(future->isDone());

    // Alpha forms keep the current channels: (from, to) alphas and (to) alpha.
    auto* image = Create("Image")->AddComponent<Tint>();
    image->color = Color(0.2f, 0.4f, 0.6f, 0.9f);
    auto alphas = std::make_shared<Futures::ImageColorFuture>(engine::Ref<Tint>(image), 0.0f, 1.0f, 1.0f);
    alphas->Run();
    // Run has already written the start alpha, 0 in place of 0.9, before a frame has passed.
    ExpectColor(image->color, Color(0.2f, 0.4f, 0.6f, 0.0f));
    Frame();
    ExpectColor(image->color, Color(0.2f, 0.4f, 0.6f, 0.25f));
    Frames(3);
    auto toAlpha = std::make_shared<Futures::ImageColorFuture>(image, 0.5f, 0.5f);
    toAlpha->Run();
    Frame();
    // The previous fade left the alpha at 1. One frame is half of 0.5 s, so the alpha is halfway
    // from 1 to 0.5.
    ExpectColor(image->color, Color(0.2f, 0.4f, 0.6f, 0.75f));
}

// Under a rotated parent the future turns from the local rotation it writes in; it does not jump to
// the world rotation first.
TEST_F(AnimationFutureTest, LocalRotationTurnsFromTheLocalRotationUnderARotatedParent) {
    auto& parent = NewTransform("Parent");
    parent.SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto& child = Create("Child", &parent)->GetTransform();
    // The child's world rotation is now 100 degrees and its local one 10, so a future that started
    // from the wrong space would show at once.
    child.SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 10.0f));

    auto turn =
        std::make_shared<Futures::LocalRotationFuture>(&child, Quaternion::Euler(0.0f, 0.0f, 50.0f), 1.0f);
    turn->Run();
    EXPECT_NEAR(child.LocalEulerAngles().z, 10.0f, 1e-3f);
    Frame();
    // A quarter of the 40 degrees from 10 to 50 gives 20. The wider tolerance leaves room for an
    // interpolation that is not exactly linear in the angle.
    EXPECT_NEAR(child.LocalEulerAngles().z, 20.0f, 0.2f);
    // Three frames would complete the second; the extra one shows that the end rotation stays put.
    Frames(4);
    EXPECT_TRUE(turn->isDone());
    EXPECT_NEAR(child.LocalEulerAngles().z, 50.0f, 1e-3f);

    // With a duration of zero Run writes the end rotation and finishes, so no frame is needed.
    auto instant =
        std::make_shared<Futures::LocalRotationFuture>(&child, Quaternion::Euler(0.0f, 0.0f, 5.0f), 0.0f);
    instant->Run();
    EXPECT_TRUE(instant->isDone());
    EXPECT_NEAR(child.LocalEulerAngles().z, 5.0f, 1e-3f);
}

TEST_F(AnimationFutureTest, EasedScaleKeepsRectangleDepthUntilTheEnd) {
    auto& plain = NewTransform("Plain");
    auto grow =
        std::make_shared<Futures::ScaleTransformEasingFunctionFuture>(&plain, 1.0f, 3.0f, Ease::Linear, 1.0f);
    grow->Run();
    Frame();
    // The scale grows from 1 to 3, so a quarter of the way is 1 + 2 * 0.25 = 1.5 on each axis.
    ExpectVector(plain.LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    Frames(3);
    ExpectVector(plain.LocalScale(), Vector3(3.0f, 3.0f, 3.0f));

    auto* rectObject = Create("Rect");
    rectObject->AddComponent<Rect>();
    auto& rect = rectObject->GetTransform();
    auto scale = std::make_shared<Futures::ScaleTransformEasingFunctionFuture>(
        &rect, Vector3(2.0f, 2.0f, 5.0f), Ease::Linear, 1.0f);
    scale->Run();
    Frame();
    // x and y are a quarter of the way from 1 to 2. Depth would be 2 if it were eased towards 5 as
    // well, but on a rectangle it stays at 1 while the animation runs and takes its end value with
    // the last frame.
    ExpectVector(rect.LocalScale(), Vector3(1.25f, 1.25f, 1.0f));
    Frames(3);
    ExpectVector(rect.LocalScale(), Vector3(2.0f, 2.0f, 5.0f));

    // The uniform form on a rectangle ends on (e, e, 1); a zero time sets the end at run.
    auto uniform =
        std::make_shared<Futures::ScaleTransformEasingFunctionFuture>(&rect, 0.5f, Ease::Linear, 0.0f);
    uniform->Run();
    EXPECT_TRUE(uniform->isDone());
    // Depth was 5 after the previous animation, so the 1 here was written by this future.
    ExpectVector(rect.LocalScale(), Vector3(0.5f, 0.5f, 1.0f));
}

TEST_F(AnimationFutureTest, CurveScaleFollowsEachAxisAndLeavesRectangleDepthAlone) {
    auto* rectObject = Create("Rect");
    rectObject->AddComponent<Rect>();
    auto& rect = rectObject->GetTransform();
    // A depth that differs from both the usual 1 and the requested 3 makes any write to z visible.
    rect.SetLocalScale(Vector3(1.0f, 1.0f, 7.0f));
    const AnimationCurve x = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve y = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    auto future = std::make_shared<Futures::ScaleTransformAnimationCurveFuture>(
        &rect, Vector3(3.0f, 3.0f, 3.0f), 1.0f, x, y, std::nullopt);
    future->Run();
    Frame();
    // Each curve value scales the distance from start to end. At 0.25 s x has 0.25, giving 1 + 2 *
    // 0.25 = 1.5, and y has 0.5, giving 1 + 2 * 0.5 = 2.
    ExpectVector(rect.LocalScale(), Vector3(1.5f, 2.0f, 7.0f));
    Frames(3);
    EXPECT_TRUE(future->isDone());
    // Curve values above 1 are not clamped: the y curve ends on 2, so y finishes at 1 + 2 * 2 = 5,
    // past the requested 3.
    ExpectVector(rect.LocalScale(), Vector3(3.0f, 5.0f, 7.0f));

    // On a plain transform a missing z curve follows x.
    auto& plain = NewTransform("Plain");
    auto volume = std::make_shared<Futures::ScaleTransformAnimationCurveFuture>(&plain, 2.0f, 1.0f, x,
                                                                                std::nullopt, std::nullopt);
    volume->Run();
    Frame();
    // From 1 to 2 at progress 0.25 is 1.25; y and z have no curve of their own and match x.
    ExpectVector(plain.LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
}

TEST_F(AnimationFutureTest, AnchoredPositionEasesBothAxes) {
    auto* rect = Create("Rect")->AddComponent<Rect>();
    auto slide = std::make_shared<Futures::TranslateAnchoredPositionEasingFunctionFuture>(
        rect, Vector2(0.0f, 0.0f), Vector2(8.0f, -4.0f), Ease::EaseInQuad, 1.0f);
    slide->Run();
    Frames(2);
    // The quadratic ease squares the progress: halfway gives 0.5 * 0.5 = 0.25, so x is 8 * 0.25 =
    // 2 and y is -4 * 0.25 = -1.
    EXPECT_NEAR(rect->anchored.x, 2.0f, 1e-6f);
    EXPECT_NEAR(rect->anchored.y, -1.0f, 1e-6f);
    Frames(2);
    EXPECT_TRUE(slide->isDone());
    EXPECT_EQ(rect->anchored, Vector2(8.0f, -4.0f));
}

TEST_F(AnimationFutureTest, PositionEasesInWorldOrLocalSpace) {
    auto& parent = NewTransform("Parent");
    // The offset parent keeps the two spaces apart: the same target taken as a world position
    // would put the child at local x -10.
    parent.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    auto& child = Create("Child", &parent)->GetTransform();
    auto local = std::make_shared<Futures::TranslatePositionEasingFunctionFuture>(
        &child, Vector3(0.0f, 4.0f, 0.0f), Ease::Linear, 1.0f, true);
    local->Run();
    Frame();
    ExpectVector(child.LocalPosition(), Vector3(0.0f, 1.0f, 0.0f));
    Frames(3);
    ExpectVector(child.LocalPosition(), Vector3(0.0f, 4.0f, 0.0f));

    auto world = std::make_shared<Futures::TranslatePositionEasingFunctionFuture>(
        &child, Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f), Ease::Linear, 1.0f, false);
    world->Run();
    // The child stood at world (10, 4, 0) after the local move; Run places it on the given start
    // before the first frame.
    ExpectVector(child.Position(), Vector3(0.0f, 0.0f, 0.0f));
    Frames(4);
    ExpectVector(child.Position(), Vector3(4.0f, 0.0f, 0.0f));
}

// The chase follows a moving target; once the target is gone it carries on to the target's last known
// position (not the origin) and ends there.
TEST_F(AnimationFutureTest, ChaseFollowsItsTargetAndHoldsItsLastPositionWhenItGoes) {
    auto& mover = NewTransform("Mover");
    auto& target = NewTransform("Goal");
    target.SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    auto chase = std::make_shared<Futures::TranslatePositionEasingFunctionFuture>(
        &mover, engine::Ref<engine::Transform>(&target), Ease::Linear, 1.0f);
    chase->Run();
    Frame();
    ExpectVector(mover.Position(), Vector3(1.0f, 0.0f, 0.0f));
    target.SetPosition(Vector3(8.0f, 8.0f, 0.0f));
    Frame();
    // Progress is 0.5 and the way is measured from the original start at the origin to where the
    // target is now, giving (4, 4, 0). Measuring from the mover's current place, (1, 0, 0), would
    // give x 4.5.
    ExpectVector(mover.Position(), Vector3(4.0f, 4.0f, 0.0f));
    engine::Object::Destroy(&target.GetGameObject());
    // Two frames complete the second and the third is spare, so the end position also has to hold
    // after the future is done.
    Frames(3);
    EXPECT_TRUE(chase->isDone());
    ExpectVector(mover.Position(), Vector3(8.0f, 8.0f, 0.0f));

    // Already on the target: done at run, nothing moved.
    auto& other = NewTransform("Other");
    other.SetPosition(mover.Position());
    auto idle = std::make_shared<Futures::TranslatePositionEasingFunctionFuture>(
        &mover, engine::Ref<engine::Transform>(&other), Ease::Linear, 1.0f);
    // With no distance to cover, the future finishes in Run and leaves nothing in the update loop.
    idle->Run();
    EXPECT_TRUE(idle->isDone());
    EXPECT_EQ(UpdateLoopItems(), 0);
    ExpectVector(mover.Position(), Vector3(8.0f, 8.0f, 0.0f));
}

TEST_F(AnimationFutureTest, CurvePathFollowsTheCurveSetInThePlane) {
    auto& item = NewTransform("Item");
    item.SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    DynamicData settings;
    settings.transformDuration = 1.0f;
    // With this off, y follows positionYCurve instead of sharing the curve for x.
    settings.isUniformTransform = false;
    settings.positionYCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    auto fly = std::make_shared<Futures::TranslatePositionAnimationCurveFuture>(&item, Vector2(4.0f, 2.0f),
                                                                                settings);
    fly->Run();
    // The path lies in the plane z = 0: Run drops the item's depth of 3 before the first frame.
    ExpectVector(item.Position(), Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    // x along the shared linear default, y along its own curve.
    ExpectVector(item.Position(), Vector3(1.0f, 1.0f, 0.0f));
    Frames(3);
    EXPECT_TRUE(fly->isDone());
    // The y curve ends on 2, so the item finishes at 2 * 2 = 4, twice the y it was sent to, while
    // x ends on its target.
    ExpectVector(item.Position(), Vector3(4.0f, 4.0f, 0.0f));

    DynamicData uniform;
    // Addresses are compared, not values: with no curve set, both accessors hand out the one
    // shared default curve.
    EXPECT_EQ(&uniform.PositionCurve(), &DynamicData::Linear());
    EXPECT_EQ(&uniform.PositionYCurve(), &DynamicData::Linear());
}

TEST_F(AnimationFutureTest, ShakesTiltAndJiggleThenSettle) {
    auto& card = NewTransform("Card");
    card.SetEulerAngles(Vector3(0.0f, 0.0f, 30.0f));
    auto tilt = std::make_shared<Futures::AngleShakeFuture>(&card, 2.0f, 70.0f, 2.0f);
    tilt->Run();
    // The tilt is absolute and does not build on the card's 30 degrees: Run sets the angle to 0
    // first.
    EXPECT_NEAR(card.EulerAngles().z, 0.0f, 1e-4f);
    Frame();
    // The shake lasts 2 s, so one frame is progress 0.25 / 2 = 0.125. The sine wave is stretched
    // and shifted to run between -3 and 1, then scaled by 2, which comes to about 0.5 degrees
    // here.
    const float expected = (2.0f * std::sin(0.125f * 70.0f) - 1.0f) * 2.0f;
    // The difference is taken around the circle, so an angle read back as 359.9 would still match
    // -0.1.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(card.EulerAngles().z, expected), 0.0f, 1e-3f);
    Frames(7);
    EXPECT_TRUE(tilt->isDone());
    EXPECT_NEAR(card.EulerAngles().z, 0.0f, 1e-4f);

    // The linear shake adds its offset to wherever the card is, and returns to where it was made.
    card.SetPosition(Vector3(1.0f, 1.0f, 0.0f));
    auto jiggle = std::make_shared<Futures::LinearShakeFuture>(&card, Vector2(0.1f, 0.0f), 2.0f, 1.0f, true);
    // The card is moved between construction and Run to tell the two positions apart: shaking
    // starts from x 5, but the end goes back to x 1.
    card.SetPosition(Vector3(5.0f, 1.0f, 0.0f));
    jiggle->Run();
    Frame();
    const float a1 = 2.0f * std::sin(0.25f * 2.0f) - 1.0f;
    Frame();
    const float a2 = 2.0f * std::sin(0.5f * 2.0f) - 1.0f;
    // Offsets pile up from frame to frame instead of being measured from a fixed base. The two
    // frames contribute about -0.04 and 0.68, so x is about 5 + 0.1 * 0.64 = 5.064.
    ExpectVector(card.Position(), Vector3(5.0f + 0.1f * (a1 + a2), 1.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(jiggle->isDone());
    ExpectVector(card.Position(), Vector3(1.0f, 1.0f, 0.0f));
}

// What each future shows after one frame of four and a cancel: snapped to its end value, or left where
// that frame put it.
TEST_F(AnimationFutureTest, CancelSnapsOrStaysPerFuture) {
    // make builds the target and the future only when the row is run, inside the live scene, and
    // also returns a reader for the property that the future writes. afterCancel is that reader's
    // expected text.
    struct Row {
        std::string name;
        std::function<std::pair<IFuturePtr, std::function<std::string()>>()> make;
        std::string afterCancel;
    };
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const std::vector<Row> rows = {
        {"alpha",
         [] {
             auto* g = Create("G")->AddComponent<Fade>();
             return std::pair{IFuturePtr(std::make_shared<Futures::CanvasAlphaFuture>(g, 0.0f, 1.0f, 1.0f)),
                              std::function<std::string()>([g] { return Text(g->alpha); })};
         },
         Text(1.0f)},
        {"colour",
         [] {
             auto* t = Create("T")->AddComponent<Tint>();
             return std::pair{
                 IFuturePtr(std::make_shared<Futures::SpriteRendererColorFuture>(t, 0.0f, 1.0f, 1.0f)),
                 std::function<std::string()>([t] { return Text(t->color.a); })};
         },
         Text(1.0f)},
        {"rotation",
         [] {
             // The reader below captures this reference; it refers to the transform in the scene,
             // not to a local of the factory, so it is still valid after the factory returns.
             auto& t = NewTransform();
             // The angle is rounded to whole degrees because reading it back from a quaternion is
             // not exact.
             return std::pair{
                 IFuturePtr(std::make_shared<Futures::LocalRotationFuture>(
                     &t, Quaternion::Euler(0.0f, 0.0f, 40.0f), 1.0f)),
                 std::function<std::string()>([&t] { return Text(std::round(t.LocalEulerAngles().z)); })};
         },
         Text(40.0f)},
        {"eased scale",
         [] {
             auto& t = NewTransform();
             // This one stays where the frame left it, 1 + 2 * 0.25 = 1.5, and does not snap to 3.
             return std::pair{IFuturePtr(std::make_shared<Futures::ScaleTransformEasingFunctionFuture>(
                                  &t, 1.0f, 3.0f, Ease::Linear, 1.0f)),
                              std::function<std::string()>([&t] { return Text(t.LocalScale()); })};
         },
         Text(Vector3(1.5f, 1.5f, 1.5f))},
        {"curve scale",
         [linear] {
             auto& t = NewTransform();
             // Also stays in place on cancel, at 1 + (3 - 1) * 0.25 = 1.5.
             return std::pair{IFuturePtr(std::make_shared<Futures::ScaleTransformAnimationCurveFuture>(
                                  &t, 3.0f, 1.0f, linear, std::nullopt, std::nullopt)),
                              std::function<std::string()>([&t] { return Text(t.LocalScale()); })};
         },
         Text(Vector3(1.5f, 1.5f, 1.5f))},
        {"anchored",
         [] {
             auto* r = Create("R")->AddComponent<Rect>();
             return std::pair{
                 IFuturePtr(std::make_shared<Futures::TranslateAnchoredPositionEasingFunctionFuture>(
                     r, Vector2(4.0f, 0.0f), Ease::Linear, 1.0f)),
                 std::function<std::string()>([r] { return Text(Vector3(r->anchored)); })};
         },
         Text(Vector3(4.0f, 0.0f, 0.0f))},
        {"position",
         [] {
             auto& t = NewTransform();
             // Snaps: the frame had only brought x to 1, and the cancel moves it on to 4.
             return std::pair{IFuturePtr(std::make_shared<Futures::TranslatePositionEasingFunctionFuture>(
                                  &t, Vector3(4.0f, 0.0f, 0.0f), Ease::Linear, 1.0f, false)),
                              std::function<std::string()>([&t] { return Text(t.Position()); })};
         },
         Text(Vector3(4.0f, 0.0f, 0.0f))},
        {"curve path",
         [] {
             auto& t = NewTransform();
             DynamicData settings;
             settings.transformDuration = 1.0f;
             // Stays at a quarter of the way, x = 4 * 0.25 = 1, unlike the eased move above, which
             // jumps to its end.
             return std::pair{IFuturePtr(std::make_shared<Futures::TranslatePositionAnimationCurveFuture>(
                                  &t, Vector2(4.0f, 0.0f), settings)),
                              std::function<std::string()>([&t] { return Text(t.Position()); })};
         },
         Text(Vector3(1.0f, 0.0f, 0.0f))},
    };
    for (const auto& row : rows) {
        auto [future, show] = row.make();
        future->Run();
        Frame();
        future->Cancel();
        EXPECT_TRUE(future->isCancelled()) << row.name;
        EXPECT_EQ(show(), row.afterCancel) << row.name;
    }
    // The loop is counted after one more frame, not straight after the last cancel.
    Frame();
    EXPECT_EQ(UpdateLoopItems(), 0);
}

// Each future whose target goes away cancels itself on the next frame, and its cancel listeners run.
TEST_F(AnimationFutureTest, AFutureWhoseTargetIsDestroyedCancelsItself) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Each factory returns the future together with the object to destroy, so the loop below can
    // treat transforms and components alike.
    const std::vector<std::pair<std::string, std::function<std::pair<IFuturePtr, engine::GameObject*>()>>>
        rows = {
            {"alpha",
             [] {
                 auto* g = Create("G")->AddComponent<Fade>();
                 return std::pair{
                     IFuturePtr(std::make_shared<Futures::CanvasAlphaFuture>(g, 0.0f, 1.0f, 1.0f)),
                     &g->GetGameObject()};
             }},
            {"colour",
             [] {
                 auto* t = Create("T")->AddComponent<Tint>();
                 return std::pair{
                     IFuturePtr(std::make_shared<Futures::ImageColorFuture>(t, Color::Black(), 1.0f)),
                     &t->GetGameObject()};
             }},
            {"eased scale",
             [] {
                 auto& t = NewTransform();
                 return std::pair{IFuturePtr(std::make_shared<Futures::ScaleTransformEasingFunctionFuture>(
                                      &t, 3.0f, Ease::Linear, 1.0f)),
                                  &t.GetGameObject()};
             }},
            {"curve scale",
             [linear] {
                 auto& t = NewTransform();
                 return std::pair{IFuturePtr(std::make_shared<Futures::ScaleTransformAnimationCurveFuture>(
                                      &t, 3.0f, 1.0f, linear, std::nullopt, std::nullopt)),
                                  &t.GetGameObject()};
             }},
            {"curve path",
             [] {
                 auto& t = NewTransform();
                 DynamicData settings;
                 settings.transformDuration = 1.0f;
                 return std::pair{IFuturePtr(std::make_shared<Futures::TranslatePositionAnimationCurveFuture>(
                                      &t, Vector2(4.0f, 0.0f), settings)),
                                  &t.GetGameObject()};
             }},
            {"shake",
             [] {
                 auto& t = NewTransform();
                 return std::pair{IFuturePtr(std::make_shared<Futures::LinearShakeFuture>(
                                      &t, Vector2(1.0f, 1.0f), 2.0f, 1.0f, true)),
                                  &t.GetGameObject()};
             }},
        };
    for (const auto& [name, make] : rows) {
        auto [future, object] = make();
        int cancelled = 0;
        // Registered before Run so that no state change is missed. The counter is captured by
        // reference and belongs to this iteration.
        future->AddListener(FutureCompletionState::Cancelled, [&](IFuture*) { ++cancelled; });
        future->Run();
        Frame();
        engine::Object::Destroy(object);
        Frame();  // the object goes at the end of this frame
        // The target still existed while this frame ran. Only 0.5 s of the one second has passed,
        // so the future cannot have ended by time either.
        EXPECT_FALSE(future->isFinished()) << name;
        Frame();
        // After three frames progress would be 0.75, so this end comes from the lost target and
        // not from the animation running out.
        EXPECT_TRUE(future->isCancelled()) << name;
        EXPECT_EQ(cancelled, 1) << name;
    }
    EXPECT_EQ(UpdateLoopItems(), 0);
}

TEST_F(AnimationFutureTest, TimeScaleZeroFreezesAndALongFrameEndsOnTheEndValue) {
    auto& t = NewTransform();
    auto* g = Create("G")->AddComponent<Fade>();
    // This ease shoots past its end before settling, so ending exactly on 4 is a stricter check
    // than with a linear one.
    auto move = std::make_shared<Futures::TranslatePositionEasingFunctionFuture>(
        &t, Vector3(4.0f, 0.0f, 0.0f), Ease::EaseOutBack, 1.0f, false);
    auto fade = std::make_shared<Futures::CanvasAlphaFuture>(g, 0.0f, 1.0f, 1.0f);
    move->Run();
    fade->Run();
    Frame();
    const Vector3 held = t.Position();
    const float alpha = g->alpha;
    engine::Time::SetTimeScale(0.0f);
    // Five frames are 1.25 s of unscaled time, enough to finish both futures if the time scale
    // were ignored.
    Frames(5);
    EXPECT_FALSE(move->isFinished());
    EXPECT_EQ(t.Position(), held);
    EXPECT_EQ(g->alpha, alpha);
    engine::Time::SetTimeScale(1.0f);
    // The cap on a frame's delta is raised so that the one-second frame below is not cut short.
    engine::Time::SetMaximumDeltaTime(2.0f);
    Frame(1.0);  // more than what is left of both
    EXPECT_TRUE(move->isDone());
    EXPECT_TRUE(fade->isDone());
    ExpectVector(t.Position(), Vector3(4.0f, 0.0f, 0.0f));
    // Elapsed time adds up to 1.25 s for a one-second fade, and the result is still the end value
    // and not an overshoot.
    EXPECT_EQ(g->alpha, 1.0f);
}

// A finished future that is reused runs its whole animation again instead of finishing at once.
TEST_F(AnimationFutureTest, AReusedFutureReplaysFromTheStart) {
    auto& t = NewTransform();
    // The start is given explicitly, so the replay begins at the origin although the first run
    // leaves the target at x 4.
    auto move = std::make_shared<Futures::TranslatePositionEasingFunctionFuture>(
        &t, Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f), Ease::Linear, 1.0f, false);
    move->Run();
    Frames(4);
    ASSERT_TRUE(move->isDone());
    // Reuse has to succeed before the second Run means anything, so a failure ends the test here.
    ASSERT_TRUE(move->Reuse());
    move->Run();
    Frame();
    EXPECT_FALSE(move->isFinished());
    // One frame into the replay x is back at 4 * 0.25 = 1, so the elapsed time was reset along
    // with the finished state.
    ExpectVector(t.Position(), Vector3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace TobbleTests

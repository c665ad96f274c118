/*
 * Exercises skeletal animation on rigs built in code: track playback, bone followers, inverse
 * kinematics and bone overrides. SkeletalTest puts a two-bone rig in the scene and logs the
 * callbacks of its AnimationState as strings, so tests can compare the order of events as well as
 * poses. Each frame advances the tracks and poses the bones, which followers then copy to scene
 * objects. BoneDrivingTest goes the other way, with scene objects moving bones. The rig must be
 * initialised before its animation state or skeleton is used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeletal/AnimationReferenceAsset.h"
#include "engine/anim/skeletal/BoneFollower.h"
#include "engine/anim/skeletal/BoneOverride.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/base/Exceptions.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/ExpectThrow.h"

namespace engine::skeletal {
namespace {

// A rig of a root and an arm two units along it, turned 30 degrees; "a" (0.25 s) turns the arm by
// 90 degrees and raises "hit" at 0.125; "b" (0.5 s) raises "land" at 0.0625.
std::shared_ptr<SkeletonData> MakeRig() {
    auto data = std::make_shared<SkeletonData>();
    data->AddBone(BoneData{.name = "root"});
    BoneData arm;
    arm.name = "arm";
    arm.x = 2.0f;
    arm.rotation = 30.0f;
    data->AddBone(arm, "root");
    // Both references are used after further events are added, so the data has to keep earlier
    // events in place as it grows.
    const EventData& hit = data->AddEvent(EventData{.name = "hit"});
    const EventData& land = data->AddEvent(EventData{.name = "land"});
    Animation a("a", 0.25f);
    // Bone 1 is the arm, as the root was added first. The keyed angles are added to the arm's own
    // 30 degrees: at 0.125 s the timeline gives 45, so the arm stands at 75.
    a.AddTimeline(1, BoneTimeline::Property::Rotate).keys = {{0.0f, 0.0f, 0.0f}, {0.25f, 90.0f, 0.0f}};
    a.AddEvent(0.125f, hit);
    data->AddAnimation(std::move(a));
    Animation b("b", 0.5f);
    b.AddEvent(0.0625f, land);
    data->AddAnimation(std::move(b));
    return data;
}

class SkeletalTest : public testing::SceneFixture {
protected:
    // A sixteenth of a second is exact in binary, so sums of frames meet the event times 0.0625
    // and 0.125 without rounding.
    static constexpr double Frame = 0.0625;

    void SetUp() override {
        SceneFixture::SetUp();
        data = MakeRig();
        GameObject* object = Create("Rig");
        rig = object->AddComponent<SkeletonAnimation>();
        rig->SetSkeletonDataAsset(data);
        // The animation state fetched next is available only after this call.
        rig->Initialize();
        state = rig->GetAnimationState();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // state without checking it.
        ASSERT_NE(state, nullptr);
        const auto name = [](TrackEntry* entry) { return entry->GetAnimation()->Name(); };
        // The small name helper is copied into each handler because the handlers live on after
        // SetUp returns.
        state->Start.Add([this, name](TrackEntry* e) { events.push_back("start " + name(e)); });
        state->Complete.Add([this, name](TrackEntry* e) { events.push_back("complete " + name(e)); });
        state->End.Add([this, name](TrackEntry* e) { events.push_back("end " + name(e)); });
        state->EventRaised.Add([this, name](TrackEntry* e, const EventData& event) {
            events.push_back(event.name + " " + name(e));
        });
    }

    std::shared_ptr<SkeletonData> data;
    SkeletonAnimation* rig = nullptr;
    AnimationState* state = nullptr;
    std::vector<std::string> events;
};

TEST_F(SkeletalTest, QueuePlaysAThenBAfterTheDelayAndRaisesEvents) {
    const AnimationReferenceAsset a(data, "a");
    state->SetAnimation(0, "a", false);
    // The delay equals the length of "a", 0.25 s, so "b" takes over just as "a" completes.
    state->AddAnimation(0, "b", false, a.Duration());

    RunFrames(2, Frame);  // 0.125: half way through "a"
    EXPECT_EQ(state->GetCurrent(0)->GetAnimation()->Name(), "a");
    EXPECT_NEAR(rig->GetSkeleton()->FindBone("arm")->Rotation(), 30.0f + 45.0f, 1e-3f);

    RunFrames(3, Frame);  // 0.3125: "b" started at 0.25 and is 0.0625 in
    TrackEntry* current = state->GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetAnimation()->Name(), "b");
    EXPECT_NEAR(current->TrackTime(), 0.0625f, 1e-5f);
    // The replaced entry ends at the first update after the switch (no mix time is set).
    EXPECT_EQ(events,
              (std::vector<std::string>{"start a", "hit a", "complete a", "start b", "end a", "land b"}));

    // A non-looping animation that has played through stays current, holding its last pose.
    RunFrames(10, Frame);
    EXPECT_EQ(state->GetCurrent(0)->GetAnimation()->Name(), "b");
    // By now "b" has run for 0.6875 s, more than its 0.5 s.
    EXPECT_TRUE(state->GetCurrent(0)->IsComplete());
}

TEST_F(SkeletalTest, LoopingAnimationCompletesAndRepeatsItsEventsEachPass) {
    state->SetAnimation(0, "a", true);
    RunFrames(12, Frame);  // 0.75 s: three passes of 0.25 s
    const auto count = [this](const std::string& what) {
        return std::count(events.begin(), events.end(), what);
    };
    // The hits fall at 0.125, 0.375 and 0.625 s. The third completion falls exactly on 0.75 s, the
    // end of the last frame, and still counts.
    EXPECT_EQ(count("hit a"), 3);
    EXPECT_EQ(count("complete a"), 3);
}

TEST_F(SkeletalTest, UnknownAnimationIsRefusedAndEarlierTracksStay) {
    state->AddAnimation(0, "a", true, 0.0f);
    EXPECT_THROW_MESSAGE(state->AddAnimation(1, "missing", false, 0.0f), ArgumentException,
                         "Animation not found: missing");
    // Queueing on an empty track makes the entry current at once, without a frame being run. The
    // refused call leaves track 1 empty rather than half set up.
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
}

TEST_F(SkeletalTest, EmptyAnimationAndClearingEndTheTracks) {
    state->SetAnimation(0, "a", true);
    state->SetAnimation(1, "b", true);
    // With a mix time of 0 there is no fade, so a single frame is enough for the track to become
    // empty.
    state->SetEmptyAnimation(1, 0.0f);
    RunFrame(Frame);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    state->ClearTracks();
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    // No frame runs after ClearTracks, so it raises End itself. Each track must report its end
    // exactly once, whether it was replaced or cleared.
    EXPECT_EQ(std::count(events.begin(), events.end(), "end a"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end b"), 1);
}

TEST_F(SkeletalTest, EventHandlersMayReplaceOrClearTracks) {
    // The game switches animations from event handlers (an end event plays the next one).
    state->EventRaised.Add([this](TrackEntry*, const EventData& event) {
        if (event.name == "hit") {
            // Runs while the state is still raising events for "a", so the entry being updated is
            // replaced under the update. The branch below goes further and removes all tracks in
            // the same situation.
            state->SetAnimation(0, "b", false);
        } else if (event.name == "land") {
            state->ClearTracks();
        }
    });
    state->SetAnimation(0, "a", false);
    state->AddAnimation(0, "a", false, 0.0f);
    // "hit" comes at 0.125 s, after two frames, and "land" follows 0.0625 s into "b", so six
    // frames leave time for both.
    RunFrames(6, Frame);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "land b"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start a"), 1);  // the queued "a" was dropped
}

TEST_F(SkeletalTest, DelayOnAnEmptyTrackHoldsTheStart) {
    TrackEntry* entry = state->AddAnimation(0, "a", false, 0.125f);
    RunFrame(Frame);
    // The entry is already on the track, but its own time stays at 0 until the delay has passed.
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.0f);
    RunFrames(3, Frame);
    // Four frames make 0.25 s; less the delay of 0.125 s, that leaves 0.125 s of playing.
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.125f);
}

TEST_F(SkeletalTest, NegativeScaleXMirrorsTheBonesAndTheirFollowers) {
    GameObject* hand = Create("Hand");
    auto* follower = hand->AddComponent<BoneFollower>();
    follower->SetBoneName("arm");
    // The follower takes its pose from the bone named above: x = 2 and 30 degrees for the resting
    // arm.
    follower->SetSkeletonRenderer(rig);
    RunFrame(Frame);
    const Vector3 before = hand->GetTransform().Position();
    EXPECT_NEAR(before.x, 2.0f, 1e-5f);
    EXPECT_NEAR(hand->GetTransform().EulerAngles().z, 30.0f, 1e-3f);

    // Flips the whole skeleton, not the scene object, so the follower has to pick the mirroring up
    // from the bone.
    rig->GetSkeleton()->SetScaleX(-1.0f);
    RunFrame(Frame);
    Bone* arm = rig->GetSkeleton()->FindBone("arm");
    EXPECT_NEAR(arm->WorldX(), -2.0f, 1e-5f);
    EXPECT_TRUE(arm->IsMirrored());
    const Vector3 after = hand->GetTransform().Position();
    EXPECT_NEAR(after.x, -before.x, 1e-5f);
    EXPECT_NEAR(after.y, before.y, 1e-5f);
    // Mirroring left to right turns an angle of 30 into 180 - 30 = 150 degrees. A rotation alone
    // cannot express a reflection, so the follower's y scale turns negative as well.
    EXPECT_NEAR(hand->GetTransform().EulerAngles().z, 150.0f, 1e-3f);
    EXPECT_LT(hand->GetTransform().LocalScale().y, 0.0f);

    // Flipping back restores the pose exactly.
    rig->GetSkeleton()->SetScaleX(1.0f);
    RunFrame(Frame);
    EXPECT_NEAR(hand->GetTransform().Position().x, before.x, 1e-5f);
    EXPECT_GT(hand->GetTransform().LocalScale().y, 0.0f);
}

TEST_F(SkeletalTest, FollowerMovesToAnotherRigWhenRebound) {
    GameObject* other = Create("Other");
    other->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    auto* second = other->AddComponent<SkeletonAnimation>();
    second->SetSkeletonDataAsset(data);
    second->Initialize();
    GameObject* mark = Create("Mark");
    auto* follower = mark->AddComponent<BoneFollower>();
    follower->SetBoneName("arm");
    follower->SetSkeletonRenderer(rig);
    RunFrame(Frame);
    follower->SetSkeletonRenderer(second);
    RunFrame(Frame);
    // The second rig stands at x = 10 and its arm 2 further on, which gives 12. The first rig
    // would give 2.
    EXPECT_NEAR(mark->GetTransform().Position().x, 12.0f, 1e-5f);
}

// A rig's follower list starts empty in a copy of the rig and ends with the rig: a follower left
// behind is unlisted (nothing reaches the freed list) and joins another rig.
TEST_F(SkeletalTest, AFollowerOutlivesItsRigAndJoinsACopyOfIt) {
    GameObject* mark = Create("Mark");
    auto* follower = mark->AddComponent<BoneFollower>();
    follower->SetBoneName("arm");
    follower->SetSkeletonRenderer(rig);
    GameObject* copy = Object::Instantiate(&rig->GetGameObject());
    // Ten units apart, the two rigs give 2 and 12 for the arm, so the follower's x tells which one
    // it is attached to.
    copy->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    RunFrame(Frame);
    const float onTheOriginal = mark->GetTransform().Position().x;
    EXPECT_LT(onTheOriginal, 5.0f);
    // The fixture's rig pointer dangles from here on and must not be used again in this test.
    Object::DestroyImmediate(&rig->GetGameObject());
    RunFrame(Frame);
    // Without a rig the follower leaves its object where it was, hence the exact comparison.
    EXPECT_EQ(mark->GetTransform().Position().x, onTheOriginal);
    follower->SetSkeletonRenderer(copy->GetComponent<SkeletonAnimation>());
    RunFrame(Frame);
    EXPECT_NEAR(mark->GetTransform().Position().x, 12.0f, 1e-5f);
    // Now the follower goes first. The frame after it shows that the copy can update without
    // reaching the destroyed object.
    Object::DestroyImmediate(mark);
    RunFrame(Frame);
}

TEST_F(SkeletalTest, TimeScaleZeroFreezesTheRig) {
    state->SetAnimation(0, "a", false);
    rig->SetTimeScale(0.0f);
    RunFrames(3, Frame);
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->TrackTime(), 0.0f);
    rig->SetTimeScale(2.0f);
    RunFrame(Frame);
    // One frame of 0.0625 s at double speed gives 0.125 s. Nothing is made up for the frames spent
    // at scale 0.
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->TrackTime(), 0.125f);
}

// An arm of two unit bones from the origin along x and a target bone "aim" under the root.
std::shared_ptr<SkeletonData> MakeArm(const std::vector<std::string>& ikBones) {
    auto data = std::make_shared<SkeletonData>();
    data->AddBone(BoneData{.name = "root"});
    data->AddBone(BoneData{.name = "upper", .length = 1.0f}, "root");
    // The x is relative to "upper", so this bone begins at the tip of the first and the arm at
    // rest reaches x = 2, where "aim" starts.
    data->AddBone(BoneData{.name = "lower", .x = 1.0f, .length = 1.0f}, "upper");
    data->AddBone(BoneData{.name = "aim", .x = 2.0f}, "root");
    // An empty list builds the same bones without a constraint, for tests that turn a bone
    // directly.
    if (!ikBones.empty()) {
        data->AddIkConstraint("arm", ikBones, "aim");
    }
    return data;
}

class BoneDrivingTest : public testing::SceneFixture {
protected:
    // Hides the free MakeRig inside this fixture. The scene object owns the component, so callers
    // get a plain pointer and must not delete it.
    SkeletonAnimation* MakeRig(std::shared_ptr<SkeletonData> data) {
        auto* rig = Create("Arm")->AddComponent<SkeletonAnimation>();
        rig->SetSkeletonDataAsset(std::move(data));
        rig->Initialize();
        return rig;
    }
    // An object that drives the rig's "aim" bone.
    GameObject* MakeTarget(SkeletonAnimation* rig, Vector3 position) {
        GameObject* target = Create("Target");
        target->GetTransform().SetPosition(position);
        auto* drive = target->AddComponent<BoneOverride>();
        drive->SetBoneName("aim");
        // Only the bone name is chosen here, so the default applies, under which the object's
        // position drives the bone.
        drive->SetSkeletonRenderer(rig);
        return target;
    }
};

TEST_F(BoneDrivingTest, IkBendsTheArmOntoATargetMovedByASceneObject) {
    struct Case {
        float scaleX;
        Vector3 target;
        float elbowX, elbowY;  // where the bend puts the elbow (it keeps its side when mirrored)
    };
    // With unit bones and a target at (1, 1), the upper bone points straight up to (0, 1) and the
    // lower runs right from there. The second case is its mirror image. In the third the target is
    // 1.5 away, so the elbow sits at half that height, 0.75, and sqrt(1 - 0.75 * 0.75) = 0.6614 to
    // the side.
    const Case cases[] = {{1.0f, {1.0f, 1.0f, 0.0f}, 0.0f, 1.0f},
                          {-1.0f, {-1.0f, 1.0f, 0.0f}, 0.0f, 1.0f},
                          {1.0f, {0.0f, 1.5f, 0.0f}, -0.6614f, 0.75f}};
    for (const Case& c : cases) {
        SkeletonAnimation* rig = MakeRig(MakeArm({"upper", "lower"}));
        rig->GetSkeleton()->SetScaleX(c.scaleX);
        MakeTarget(rig, c.target);
        RunFrame();
        Bone* lower = rig->GetSkeleton()->FindBone("lower");
        float tipX = 0.0f;
        float tipY = 0.0f;
        // The lower bone has length 1, so its local point (1, 0) is the tip of the arm, which has
        // to meet the target.
        lower->LocalToWorld(1.0f, 0.0f, tipX, tipY);
        EXPECT_NEAR(tipX, c.target.x, 1e-3f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(tipY, c.target.y, 1e-3f);
        EXPECT_NEAR(lower->WorldX(), c.elbowX, 1e-3f);
        EXPECT_NEAR(lower->WorldY(), c.elbowY, 1e-3f);
        // The constraint bends the world pose only; the local pose stays the animated one.
        EXPECT_FLOAT_EQ(rig->GetSkeleton()->FindBone("upper")->Rotation(), 0.0f);
    }
}

TEST_F(BoneDrivingTest, OneBoneIkPointsAndAnOverrideTurnsABone) {
    SkeletonAnimation* pointer = MakeRig(MakeArm({"upper"}));
    // A constraint with one bone can only turn it. The target lies out of reach, but its direction
    // from the origin, 3 across and 3 up, still gives 45 degrees.
    MakeTarget(pointer, {3.0f, 3.0f, 0.0f});
    SkeletonAnimation* turned = MakeRig(MakeArm({}));
    GameObject* muzzle = Create("Muzzle");
    muzzle->GetTransform().SetEulerAngles({0.0f, 0.0f, 60.0f});
    auto* drive = muzzle->AddComponent<BoneOverride>();
    drive->SetBoneName("upper");
    // Position is switched off so that the bone keeps its place under the root and takes only the
    // angle from the muzzle object.
    drive->SetOverridePosition(false);
    drive->SetOverrideRotation(true);
    drive->SetSkeletonRenderer(turned);
    RunFrame();
    EXPECT_NEAR(pointer->GetSkeleton()->FindBone("upper")->WorldRotationX(), 45.0f, 1e-3f);
    EXPECT_NEAR(turned->GetSkeleton()->FindBone("upper")->WorldRotationX(), 60.0f, 1e-3f);
    // The lower bone starts at the tip of the upper one. One unit along 60 degrees puts it at a
    // height of sin 60 = 0.866, so the override reaches child bones too.
    EXPECT_NEAR(turned->GetSkeleton()->FindBone("lower")->WorldY(), std::sin(60.0f * 3.14159265f / 180.0f),
                1e-4f);
}

}  // namespace
}  // namespace engine::skeletal

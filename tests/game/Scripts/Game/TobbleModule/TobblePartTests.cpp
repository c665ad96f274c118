/*
 * Exercises single body parts and the character operations built on them: cutting, welding,
 * holding, pinning, crushing, moving, grabbing, resetting and dropping. Each test gets a freshly
 * spawned character that has run for a few frames, acts on it, and then reads joints, layers, body
 * types, transforms or the state machine. Time passes only through the RunFrame and RunFrames
 * calls, so checks made right after an action see its immediate effect, and delays and tweens are
 * tested by counting frames.
 */
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffect.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/support/ExpectThrow.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::Components::TobbleDraggablePart;
using Game::TobbleModule::FSM::TobbleStates;

class TobblePartTest : public TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        Spawn({0.0f, 0.0f});
        RunFrames(5);
    }

    std::string LayerOf(E type) const {
        return engine::LayerMask::LayerToName(Data(type).GetGameObject().Layer());
    }

    // Searches the draggable parts for the one with this type and gives nullptr when there is
    // none, so callers that need the handle assert on it first.
    TobbleDraggablePart* Handle(E type) const {
        for (TobbleDraggablePart* handle : tobble->DraggableParts()) {
            if (handle->PartType == type) {
                return handle;
            }
        }
        return nullptr;
    }
};

TEST_F(TobblePartTest, CuttingAThighRelayersItsSubtreeAndDetachesADeadPartOnce) {
    int detached = 0;
    Basement::GEvent::Attach(Common::Events::CommonEvents::partKilledWithDetaching,
                             Basement::GEvent::Handler([&detached](const std::any&) { ++detached; }));
    // Welding first gives the cut something to undo; without it, the later check that the part is
    // unwelded would pass trivially.
    P(E::LeftThigh).Weld();
    P(E::LeftThigh).Cut();
    // Only the thigh was cut, but the shin and the foot hang from it and must change layer with
    // it. The right thigh is outside this subtree and keeps its layer.
    for (E type : {E::LeftThigh, E::LeftShin, E::LeftFoot}) {
        EXPECT_EQ(LayerOf(type), "IgnoreWeapon");
    }
    EXPECT_EQ(LayerOf(E::RightThigh), "Tobble");
    EXPECT_FALSE(On(Data(E::LeftThigh).skeletonJoint.Get()));
    EXPECT_FALSE(On(Data(E::LeftThigh).returnTorque.Get()));
    EXPECT_FALSE(P(E::LeftThigh).Welded) << "a cut unwelds";
    EXPECT_EQ(detached, 0) << "a living part is cut without the torn-off event";

    // Uncutting works on the same subtree in reverse: the layers go back and the thigh's skeleton
    // joint is enabled again.
    P(E::LeftThigh).Uncut();
    for (E type : {E::LeftThigh, E::LeftShin, E::LeftFoot}) {
        EXPECT_EQ(LayerOf(type), "Tobble");
    }
    EXPECT_TRUE(On(Data(E::LeftThigh).skeletonJoint.Get()));

    // The detaching event depends on the part being dead when it is cut, so the kill has to come
    // before the cut. The earlier cut of the living thigh left the counter at 0.
    P(E::LeftThigh).DamageController().Kill();
    P(E::LeftThigh).Cut();
    P(E::LeftThigh).Cut();
    EXPECT_EQ(detached, 1) << "a second cut of a cut part does nothing";
    P(E::Body).Cut();
    EXPECT_FALSE(P(E::Body).Cuted) << "a part without a skeleton joint cannot be cut";
}

TEST_F(TobblePartTest, HoldWeldAndPinRefuseAsTheirGuardsSay) {
    // The first three flags describe the state the part is put into, the last three whether Hold,
    // Weld and StartPin are expected to succeed in that state.
    struct Case {
        const char* name;
        bool welded, cut, disabled;
        bool holds, welds, pins;
    };
    // The guards differ from each other. A disabled part refuses hold and weld but can still be
    // pinned, a welded one refuses hold and pin but can be welded again after an unweld, and a cut
    // one refuses all three.
    const Case cases[] = {
        {"free", false, false, false, true, true, true},
        {"welded", true, false, false, false, true, false},
        {"cut", false, true, false, false, false, false},
        {"disabled", false, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part& part = P(E::RightForearm);
        // The cases share one part, so what the previous case left behind is undone before the
        // next state is built. A leftover weld or cut would make the following rows fail for the
        // wrong reason.
        part.Unhold();
        part.StopPin();
        part.Unweld();
        part.Uncut();
        part.EnablePart(true);
        RunFrame();
        if (c.welded) {
            part.Weld();
        }
        if (c.cut) {
            part.Cut();
        }
        part.EnablePart(!c.disabled);
        // Remembers the state before the weld check below, which unwelds and welds the part and so
        // would hide how the case started.
        const bool wasWelded = part.Welded;
        part.Hold();
        EXPECT_EQ(part.Holded, c.holds);
        EXPECT_EQ(part.HoldJoint() != nullptr, c.holds);
        // A hold shows in three places that must agree: the flag, the hold joint and a static
        // body. Unhold turns the body dynamic again, also when the hold had been refused.
        EXPECT_EQ(part.Rigidbody()->BodyType() == engine::RigidbodyType2D::Static, c.holds);
        part.Unhold();
        EXPECT_EQ(part.Rigidbody()->BodyType(), engine::RigidbodyType2D::Dynamic);
        part.Unweld();
        part.Weld();
        EXPECT_EQ(part.Welded, c.welds);
        // The weld check leaves the free part welded, which would block its pin. The weld is kept
        // just for the case that began welded, where the refusal of the pin is what is being
        // tested.
        if (!wasWelded) {
            part.Unweld();
        }
        part.StartPin(50.0f, 5.0f, 1.0f, 1000.0f);
        ASSERT_EQ(part.PinJoint() != nullptr, c.pins);
        if (c.pins) {
            // The force passed to StartPin is multiplied by the body's mass, so 50 means 50 per
            // unit of mass and heavier parts get a stronger pin.
            EXPECT_FLOAT_EQ(part.PinJoint()->MaxForce(), 50.0f * part.Rigidbody()->Mass());
            part.SetPinPosition({1.0f, 2.0f});
            EXPECT_EQ(part.PinJoint()->Target(), engine::Vector2(1.0f, 2.0f));
        }
        part.StopPin();
        EXPECT_EQ(part.PinJoint(), nullptr);
    }
}

TEST_F(TobblePartTest, ProgressiveSquashScalesAndIgnoresAnApproximatelyEqualProgress) {
    Part& part = P(E::Head);
    // Progress narrows x and stretches y by the same amount: 0.3 gives 1 - 0.3 = 0.7 and 1 + 0.3 =
    // 1.3.
    part.Compress(0.3f);
    const engine::Vector3 scale = part.PartTransform()->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 0.7f);
    EXPECT_FLOAT_EQ(scale.y, 1.3f);
    // The scale is overwritten behind the part's back. If the nearly equal progress below were
    // applied again, x would return to 0.7.
    part.PartTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    part.Compress(0.3000001f);
    EXPECT_FLOAT_EQ(part.PartTransform()->LocalScale().x, 1.0f) << "the same progress changes nothing";
    // Progress is limited to 1, so a request of 2 is stored as 1.
    part.Compress(2.0f);
    EXPECT_FLOAT_EQ(part.CompressProgress(), 1.0f);
}

TEST_F(TobblePartTest, CrushThenRestoreWhileTheCrushTweensStillRun) {
    // A value different from the 10 expected at the end, so the last check proves that the restore
    // really writes it.
    engine::Physics2D::SetMaxLinearCorrection(0.2f);
    Part& part = P(E::RightShoulder);
    // The crush detaches the transform from its parent, so the parent is noted now to check later
    // that the part returns to the same place in the hierarchy.
    engine::Transform* parent = part.PartTransform() != nullptr ? part.PartTransform()->Parent() : nullptr;
    part.Compress(engine::Vector3(1.0f, 0.2f, 1.0f), 0.2f, 0.0f, {}, {});
    EXPECT_TRUE(part.Compressed);
    EXPECT_EQ(LayerOf(E::RightShoulder), "IgnoreGameplayObjects");
    EXPECT_EQ(part.Rigidbody()->BodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(part.PartTransform()->Parent(), nullptr);
    EXPECT_FALSE(tobble->IsFullyUncompressed());
    RunFrames(5);
    EXPECT_TRUE(part.Compressed) << "a delay of 0 waits for the caller";

    part.Uncompress(0.2f, {});  // overlaps the crush's scale tween
    // The restore starts 0.1 s into the 0.2 s crush, so the two tweens overlap for another 0.1 s.
    // Twenty frames are 0.4 s, long enough for both to finish.
    RunFrames(20);
    EXPECT_EQ(part.PartTransform()->Parent(), parent) << "the crush's scale tween still puts it back";
    EXPECT_FALSE(part.Compressed);
    EXPECT_EQ(LayerOf(E::RightShoulder), "Tobble");
    EXPECT_EQ(part.Rigidbody()->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(part.PartTransform()->LocalScale().y, 1.0f);
    EXPECT_TRUE(tobble->IsFullyUncompressed());
    EXPECT_FLOAT_EQ(engine::Physics2D::MaxLinearCorrection(), 10.0f);
}

TEST_F(TobblePartTest, TranslatePlacesPartsByTheirCreationOffsetsAndWarpMovesEveryPartByOneOffset) {
    Part& body = P(E::Body);
    // The body lands at the target plus its own initial local offset; the other parts are then
    // placed relative to the body, as the head shows below.
    tobble->Translate({1.0f, 0.5f}, false);
    EXPECT_EQ(body.PartTransform()->LocalPosition(),
              engine::Vector3(1.0f, 0.5f, 0.0f) +
                  engine::Vector3(body.InitialLocalPosition().x, body.InitialLocalPosition().y, 0.0f));
    const engine::Vector2 bodyPosition = body.Position();
    const Part& head = P(E::Head);
    EXPECT_EQ(head.PartTransform()->LocalPosition(),
              engine::Vector3(bodyPosition.x + head.InitialLocalPosition().x,
                              bodyPosition.y + head.InitialLocalPosition().y, 0.0f));
    EXPECT_EQ(tobble->TobbleFsm()->SelectedNode(), TobbleStates::InAir);

    RunFrames(3);
    std::vector<engine::Vector2> before;
    std::vector<engine::Vector2> velocities;
    for (const Part* part : tobble->Skeleton()->Parts()) {
        before.push_back(part->Position());
        velocities.push_back(part->Rigidbody()->Velocity());
    }
    // The offset is taken before the warp, because afterwards the body is already at the target
    // and the difference would be zero.
    const engine::Vector2 offset = engine::Vector2(-2.0f, 3.0f) * L - body.Position();
    tobble->Warp(engine::Vector2(-2.0f, 3.0f) * L);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Part* part = tobble->Skeleton()->Parts()[i];
        // No frame runs between the warp and this read, so the transforms must have been moved by
        // the call itself and not by the next physics step.
        const engine::Vector3 placed = part->PartTransform()->Position();
        EXPECT_NEAR(placed.x, before[i].x + offset.x, 1e-4f);
        EXPECT_NEAR(placed.y, before[i].y + offset.y, 1e-4f);
        EXPECT_EQ(part->Rigidbody()->Velocity(), velocities[i]) << "velocities are left alone";
    }
}

TEST_F(TobblePartTest, GrabAndReleaseKeepTheHeldListAndAFailingHitStillReleases) {
    std::vector<int> counts;
    tobble->GrabbedPartsCountChanged.Add([&counts](int count) { counts.push_back(count); });
    TobbleDraggablePart* foot = Handle(E::LeftFoot);
    TobbleDraggablePart* head = Handle(E::Head);
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(head, nullptr);
    foot->OnGrab.Invoke(foot);
    head->OnGrab.Invoke(head);
    // A second grab of a held part is refused before anything changes: the count stays at 2 and no
    // count event is raised.
    EXPECT_THROW_MESSAGE(foot->OnGrab.Invoke(foot), engine::Exception,
                         "More than 1 grabbed parts:" + tobble->ToString() + " - LeftFoot");
    EXPECT_EQ(tobble->GrabbedPartsCount(), 2);

    // The hit is replaced by one that throws, to show that a release takes the part off the held
    // list even when the hit fails. The error is logged and does not reach the caller.
    Tobble::SetReleaseHit(
        [](Tobble&, Part*, engine::Vector2, float) { throw engine::Exception("hit failed"); });
    foot->OnRelease.Invoke(foot, engine::Vector2{}, 0.1f);
    EXPECT_EQ(tobble->GrabbedPartsCount(), 1) << "the failing hit does not keep the part";
    EXPECT_TRUE(log->Contains("hit failed"));
    foot->OnGrab.Invoke(foot);  // and the next grab is accepted
    EXPECT_THROW_MESSAGE(
        Handle(E::RightFoot)->OnRelease.Invoke(Handle(E::RightFoot), engine::Vector2{}, 0.1f),
        engine::Exception, "Grabbed parts not contains:" + tobble->ToString() + " - RightFoot");
    // The two grabs give 1 and 2, the release gives 1 and the new grab gives 2. The two refused
    // calls add nothing.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(TobblePartTest, GravityScaleIgnoresAnApproximatelyEqualValue) {
    // The body is set to 0.5 directly, without the character knowing. The next call is compared
    // with the character's own value of about 1 and skipped, so 0.5 survives.
    P(E::Head).Rigidbody()->SetGravityScale(0.5f);
    tobble->SetGravityScale(1.0000001f);
    EXPECT_FLOAT_EQ(P(E::Head).Rigidbody()->GravityScale(), 0.5f);
    tobble->SetGravityScale(2.0f);
    for (const Part* part : tobble->Skeleton()->Parts()) {
        EXPECT_FLOAT_EQ(part->Rigidbody()->GravityScale(), 2.0f);
    }
}

TEST_F(TobblePartTest, BodyDeviationMeasuresTheBodysLocalXAxisAgainstWorldUp) {
    engine::Transform* body = P(E::Body).PartTransform();
    // At 90 degrees the local x axis points straight up. 94.5 and 85.5 are 4.5 degrees off on
    // either side and pass the limit of 5, 95.5 is 5.5 degrees off and fails, and 0 lies 90
    // degrees away.
    const std::pair<float, bool> cases[] = {
        {90.0f, true}, {94.5f, true}, {95.5f, false}, {85.5f, true}, {0.0f, false}};
    for (const auto& [rotation, upright] : cases) {
        body->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, rotation));
        EXPECT_EQ(tobble->IsBodyDeviatedLess(5.0f), upright) << rotation;
    }
}

TEST_F(TobblePartTest, TiltDrivesSidewaysGravityAndLevellingRestoresTheDefault) {
    const float defaultY = engine::Physics2D::Gravity().y;
    float tilt = -3.5f;
    // The source reads the local variable by reference, so assigning tilt below changes what the
    // character sees on the next frame.
    Tobble::SetTiltSource([&tilt] { return tilt; });
    RunFrame();
    EXPECT_FLOAT_EQ(engine::Physics2D::Gravity().x, -3.5f);
    EXPECT_FLOAT_EQ(engine::Physics2D::Gravity().y, defaultY);
    EXPECT_TRUE(tobble->NeedAccelerate());
    // A tilt of 3.0 is not zero, yet it counts as level: the sideways gravity drops to 0 instead
    // of following the value as it did at -3.5.
    tilt = 3.0f;
    RunFrame();
    EXPECT_FALSE(tobble->NeedAccelerate());
    EXPECT_FLOAT_EQ(engine::Physics2D::Gravity().x, 0.0f) << "the sideways pull goes with the tilt";
}

TEST_F(TobblePartTest, UncompressWaitsThenRestoresEveryCrushedPartAndACancelledWaitChangesNothing) {
    engine::Physics2D::SetMaxLinearCorrection(0.2f);
    std::vector<Part*> parts{&P(E::LeftShin), &P(E::RightShin)};
    for (Part* part : parts) {
        part->Compress(engine::Vector3(1.0f, 0.2f, 1.0f), 0.05f, 0.0f, {}, {});
    }
    engine::CancellationTokenSource cancelled;
    // Two waits are requested for the same parts and the first is cancelled before any frame runs.
    // Only the second may restore them, and the cancelled one must not disturb it.
    tobble->UncompressTobble(parts, 0.1f, 0.1f, {}, cancelled.Token());
    cancelled.Cancel();
    tobble->UncompressTobble(parts, 0.1f, 0.1f, {}, {});
    // Three frames are 0.06 s, still inside the 0.1 s wait. Four more make 0.14 s, so the wait is
    // over and the restore is running; the last twenty leave ample time for it to end.
    RunFrames(3);
    EXPECT_FALSE(tobble->IsUncompressProcessing());
    RunFrames(4);
    EXPECT_TRUE(tobble->IsUncompressProcessing());
    EXPECT_EQ(tobble->TobbleFsm()->SelectedNode(), TobbleStates::InAir);
    RunFrames(20);
    EXPECT_FALSE(tobble->IsUncompressProcessing());
    EXPECT_TRUE(tobble->IsFullyUncompressed());
    EXPECT_FLOAT_EQ(engine::Physics2D::MaxLinearCorrection(), 10.0f);
}

TEST_F(TobblePartTest, ResetReattachesLivingPartsLeavesDeadOnesAndRaisesTheEventLast) {
    // One forearm is cut alive and the other is killed before its cut, so the reset meets both
    // kinds of detached part.
    P(E::LeftForearm).Cut();
    P(E::RightForearm).DamageController().Kill();
    P(E::RightForearm).Cut();
    std::vector<bool> raised;
    bool forearmAttachedWhenRaised = false;
    // The handler samples the living forearm at the moment the event is raised. Checking after
    // Reset returns could not tell whether listeners already see the reattached part.
    tobble->WasResetEvent.Add([&](bool isRespawn) {
        raised.push_back(isRespawn);
        forearmAttachedWhenRaised = !P(E::LeftForearm).Cuted;
    });
    tobble->Reset(true);
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(forearmAttachedWhenRaised);
    EXPECT_TRUE(P(E::RightForearm).Cuted) << "a dead part stays as it is";
    Game::TobbleModule::Components::TobbleDataComponent* data = tobble->DataComponent();
    ASSERT_NE(data, nullptr);
    const engine::GameObject* bones = data->bones.Get();
    ASSERT_NE(bones, nullptr);
    EXPECT_TRUE(bones->IsBeingDestroyed());
}

TEST_F(TobblePartTest, StateRequestsWhileDeadAreIgnored) {
    tobble->ForceState(TobbleStates::Idle);
    EXPECT_EQ(tobble->TobbleFsm()->SelectedNode(), TobbleStates::Idle);
    // Death is set on the state machine directly, while ForceState goes through the character. The
    // first call above shows that ForceState works while the character is not dead, so the refusal
    // below comes from the Dead state.
    tobble->TobbleFsm()->TransitToNode(TobbleStates::Dead, false);
    tobble->ForceState(TobbleStates::InAir);
    EXPECT_EQ(tobble->TobbleFsm()->SelectedNode(), TobbleStates::Dead);
}

TEST_F(TobblePartTest, DropDisposesOnceAndDestroysTheRoot) {
    tobble->Drop();
    EXPECT_TRUE(tobble->dropped());
    EXPECT_TRUE(root->IsBeingDestroyed());
    // Repeating the drop must be harmless, but registering a loop on a dropped character is an
    // error and throws.
    tobble->Drop();
    RunFrame();
    EXPECT_THROW(tobble->LoopOn(Basement::ZuvekFramework::AppEngine::Loops::UPDATE,
                                Basement::ZuvekFramework::AppEngine::ILoopable::Action([] {}), false),
                 engine::Exception);
}

TEST_F(TobblePartTest, FeetCheckGivesUpAfterAFifthOfASecondOffTheGroundAndElseRunsItsDuration) {
    bool offGround = false;
    auto standing = tobble->StartCheckingGrounded(0.3f, [&offGround] { offGround = true; });
    // The check lasts 0.3 s, which is 15 frames. It is still running after 14 and finished after
    // 17, and with the feet on the ground the callback is never called.
    RunFrames(14);
    EXPECT_FALSE(standing->isDone());
    RunFrames(3);
    EXPECT_TRUE(standing->isDone());
    EXPECT_FALSE(offGround);

    tobble->Warp(P(E::Body).Position() + engine::Vector2(0.0f, 4.0f) * L);
    // The feet need a few steps in the air before the new check starts, because a warp alone does
    // not renew the grounded state.
    RunFrames(3);
    // The duration of 3.0 s is far longer than the frames run here, so finishing early can only
    // come from the rule for leaving the ground: 8 frames are 0.16 s and 12 are 0.24 s, either
    // side of 0.2 s.
    auto flying = tobble->StartCheckingGrounded(3.0f, [&offGround] { offGround = true; });
    RunFrames(8);
    EXPECT_FALSE(offGround) << "not before 0.2 s";
    RunFrames(4);
    EXPECT_TRUE(offGround);
    EXPECT_TRUE(flying->isDone());
}

}  // namespace
}  // namespace TobbleTests

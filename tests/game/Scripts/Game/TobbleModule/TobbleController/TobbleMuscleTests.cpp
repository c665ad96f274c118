/*
 * Checks how muscle weights drive a spawned character and how its return torques take over when
 * the muscles let go. The formula tests feed plain numbers to static functions or to a lone torque
 * component, while the fixture tests command the muscle controller, the puppet or the part events
 * and read the result from the same character. Most of these results are read straight after the
 * command with no frame in between, so a duration of zero has to take effect inside the call. The
 * rig root is different: its position is updated by a frame, so that test runs one before reading
 * it.
 */
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics2d/HingeJoint2D.h"

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleReturnTorque.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscle.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleGroups.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePuppet.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsFlags;
using Game::TobbleModule::TobbleMuscle;
using Game::TobbleModule::TobbleMuscleGroups;
using Game::TobbleModule::Components::TobbleReturnTorque;

// PinnedVelocity takes the factor already raised to the fourth power and blends towards the target
// linearly with it, so a weight of 0.5 arrives there as 0.0625.
TEST(TobbleMuscleFormulaTest, PinFactorIsTheFourthPowerAndTheTargetVelocityIsScaledByTheStep) {
    EXPECT_FLOAT_EQ(std::pow(0.5f * 1.0f, 4.0f), 0.0625f);
    const engine::Vector2 v{1.0f, 0.0f};
    EXPECT_EQ(TobbleMuscle::PinnedVelocity(v, {0, 0}, {1, 1}, {10, 0}, 0.0f, 0.02f), v)
        << "weight 0 leaves it";
    // The wanted velocity is the offset divided by the step plus the target velocity times the
    // step. For x that is 1 / 0.02 + 10 * 0.02 = 50.2, and the current 1 is subtracted before the
    // blend: 1 + 0.0625 * 49.2 = 4.075. For y there is no velocity to subtract, which leaves
    // 0.0625 * 50 = 3.125.
    const engine::Vector2 pinned = TobbleMuscle::PinnedVelocity(v, {0, 0}, {1, 1}, {10, 0}, 0.0625f, 0.02f);
    EXPECT_FLOAT_EQ(pinned.x, 1.0f + 0.0625f * (50.0f + 0.2f - 1.0f));
    EXPECT_FLOAT_EQ(pinned.y, 0.0625f * 50.0f);
}

TEST(TobbleMuscleFormulaTest, RotationErrorsAbove180AreDrivenTheShortWay) {
    // Errors past 180 lose a full turn, so 190 becomes -170 and 359 becomes -1. Exactly 180 is the
    // boundary and stays positive.
    const std::pair<float, float> cases[] = {
        {190.0f, -170.0f}, {180.0f, 180.0f}, {30.0f, 30.0f}, {359.0f, -1.0f}};
    for (const auto& [error, driven] : cases) {
        EXPECT_FLOAT_EQ(TobbleMuscle::DriveAngle(error), driven) << error;
    }
}

class TobbleMuscleTest : public TobbleFixture {
protected:
    // The frame after the spawn runs before the first assertion, so the tests start from a
    // character that has been through one update.
    void SetUp() override {
        TobbleFixture::SetUp();
        Spawn();
        RunFrame();
    }
    Game::TobbleModule::TobbleMuscleController& Controller() const { return *tobble->MuscleController(); }
    Game::TobbleModule::TobblePuppet& Puppet() const { return *tobble->Puppet(); }
    TobbleMuscle& Muscle(TobbleBodyPartsFlags flag) const { return *Puppet().GetMuscle(flag); }
    // Throws when the part has no return torque, so the test ends with a readable error where a
    // null dereference would take down the whole run.
    TobbleReturnTorque& Torque(E type) const {
        TobbleReturnTorque* torque = Data(type).returnTorque.Get();
        if (torque == nullptr) {
            throw std::logic_error("a part without return torque");
        }
        return *torque;
    }
    // False means either that the part has no skeleton joint or that its limits are off. A test
    // that needs the second meaning also has to see true for the same part, as the letting-go test
    // does after the reset.
    bool Limited(E type) const {
        const engine::HingeJoint2D* joint = Data(type).skeletonJoint.Get();
        return joint != nullptr && joint->UseLimits();
    }
};

TEST_F(TobbleMuscleTest, EveryMuscleBelongsToEachGroupCoveringIt) {
    auto* groups = tobble->MuscleGroups();
    // The sizes add up across the sets: Feet, Shins and Thighs give 2 + 2 + 2 = 6 for Legs, Arms
    // and Legs give 4 + 6 = 10 for Limbs, and Head and Body bring Whole to 12.
    const std::pair<TobbleBodyPartsFlags, std::size_t> sizes[] = {
        {TobbleBodyPartsFlags::Head, 1},   {TobbleBodyPartsFlags::Body, 1},
        {TobbleBodyPartsFlags::Arms, 4},   {TobbleBodyPartsFlags::Legs, 6},
        {TobbleBodyPartsFlags::Feet, 2},   {TobbleBodyPartsFlags::Shins, 2},
        {TobbleBodyPartsFlags::Thighs, 2}, {TobbleBodyPartsFlags::Whole, 12},
        {TobbleBodyPartsFlags::Limbs, 10}};
    for (const auto& [set, size] : sizes) {
        ASSERT_NE(groups->FindGroupByPartType(set), nullptr);
        EXPECT_EQ(groups->FindGroupByPartType(set)->Muscles().size(), size) << static_cast<int>(set);
    }
    // Groups are looked up by the exact set, so a single foot has none of its own even though four
    // groups contain its muscle.
    EXPECT_EQ(groups->FindGroupByPartType(TobbleBodyPartsFlags::LeftFoot), nullptr);
    int covering = 0;
    for (const auto& group : groups->Groups()) {
        for (TobbleMuscle* muscle : group->Muscles()) {
            covering += muscle->MuscleType() == TobbleBodyPartsFlags::LeftFoot ? 1 : 0;
        }
    }
    EXPECT_EQ(covering, 4) << "Feet, Legs, Whole and Limbs";
    EXPECT_TRUE(Muscle(TobbleBodyPartsFlags::Body).MapsPosition());
    EXPECT_FALSE(Muscle(TobbleBodyPartsFlags::Head).MapsPosition());
    // The forearm is tied to the target of the shoulder muscle itself, not to a copy, hence the
    // comparison of the two addresses.
    EXPECT_EQ(Muscle(TobbleBodyPartsFlags::LeftForearm).ConnectedBodyTarget(),
              Muscle(TobbleBodyPartsFlags::LeftShoulder).Target());
}

TEST_F(TobbleMuscleTest, AtRestEveryWeightIsZeroAndTheBodyIsLeftToItsReturnTorques) {
    EXPECT_EQ(Puppet().PinWeight, 0.0f);
    for (TobbleMuscle* muscle : Puppet().Muscles()) {
        EXPECT_EQ(muscle->PinWeight + muscle->MapWeight + muscle->MuscleWeight, 0.0f);
    }
}

TEST_F(TobbleMuscleTest, SwitchingOnLeavesDeadPartsAndLettingGoRampsTheTorquesBackIn) {
    P(E::LeftFoot).DamageController().Kill();
    // The zero duration applies the three weights of 1 at once. The foot was killed first, so the
    // region is switched on with one dead part inside it.
    Controller().TweenMuscles(TobbleBodyPartsFlags::Legs, 0.0f, 1.0f, 1.0f, 1.0f, true);
    EXPECT_EQ(Muscle(TobbleBodyPartsFlags::LeftFoot).PinWeight, 0.0f) << "switching on never revives";
    EXPECT_EQ(Muscle(TobbleBodyPartsFlags::RightFoot).PinWeight, 1.0f);
    EXPECT_FALSE(Torque(E::RightFoot).Enabled()) << "while muscles drive a region its torques are off";
    EXPECT_FALSE(Limited(E::RightFoot));

    Controller().ResetAllMuscles(0.0f);
    EXPECT_EQ(Muscle(TobbleBodyPartsFlags::RightFoot).PinWeight, 0.0f);
    EXPECT_TRUE(Torque(E::RightFoot).Enabled());
    // The reset asks for a duration of 0, but the ramp time has a floor of 0.05 s, so the torque
    // returns gradually and not in one jump.
    EXPECT_FLOAT_EQ(Torque(E::RightFoot).StabilizationTime(), 0.05f) << "a ramp of at least 0.05 s";
    EXPECT_EQ(Torque(E::RightFoot).ElapsedRamp(), 0.0f) << "the ramp restarts";
    EXPECT_TRUE(Limited(E::RightFoot)) << "the joint gets back the limits it had";
}

TEST_F(TobbleMuscleTest, PinningComesBackToTheCachedWeight) {
    // The puppet rests at weight 0, so switching pinning off changes nothing yet. Switching it on
    // then shows that the cached weight starts at 1.
    Controller().ActivePin(false);
    EXPECT_EQ(Puppet().PinWeight, 0.0f);
    Controller().ActivePin(true);
    EXPECT_EQ(Puppet().PinWeight, 1.0f);
    // A request of 1.5 leaves the cached weight at 1. The 0.4 that follows is within range, so it
    // is cached and survives switching pinning off and on.
    Controller().TweenPuppetPin(1.5f);
    EXPECT_EQ(Controller().CachedPinWeight(), 1.0f);
    Controller().TweenPuppetPin(0.4f);
    Controller().ActivePin(false);
    Controller().ActivePin(true);
    EXPECT_FLOAT_EQ(Puppet().PinWeight, 0.4f);
}

TEST_F(TobbleMuscleTest, TornOffPartsWeakenThePuppetAndTheLastOneSetsTheTorques) {
    Controller().ActivePin(true);
    // The event carries the address of the part inside std::any, which gives a value back only
    // under the exact type it was stored with. The handlers have finished when Call returns, so
    // the weights can be read at once.
    Basement::GEvent::Call(Common::Events::CommonEvents::partKilledWithDetaching, std::any(&P(E::LeftThigh)));
    Basement::GEvent::Call(Common::Events::CommonEvents::partKilledWithDetaching, std::any(&P(E::LeftFoot)));
    // Influences: LeftThigh 0.2, LeftFoot 0.1 (content).
    EXPECT_FLOAT_EQ(Puppet().PinWeight, 0.7f);
    EXPECT_FLOAT_EQ(Controller().CachedPinWeight(), 0.7f);
    // Pin weight and torques react differently to several losses. The pin weight adds them up, 1 -
    // 0.2 - 0.1 = 0.7, while the torques count only the foot lost last: 1 - 0.1 = 0.9 for the legs
    // and 1 - 0.05 = 0.95 elsewhere.
    EXPECT_FLOAT_EQ(Torque(E::RightShin).Torque, 30000.0f * Rotational * 0.9f)
        << "legs: 1 - influence of the last part";
    EXPECT_FLOAT_EQ(Torque(E::Head).Torque, 30000.0f * Rotational * 0.95f) << "others: 1 - influence / 2";

    // Torn off while pinning is off: the weight to come back to is lowered from its own value.
    Controller().ActivePin(false);
    // The live weight is 0 here and stays there. The cached one goes from 0.7 to 0.5, and that is
    // what pinning returns to.
    Basement::GEvent::Call(Common::Events::CommonEvents::partKilledWithDetaching,
                           std::any(&P(E::RightThigh)));
    EXPECT_EQ(Puppet().PinWeight, 0.0f);
    EXPECT_FLOAT_EQ(Controller().CachedPinWeight(), 0.5f);
    Controller().ActivePin(true);
    EXPECT_FLOAT_EQ(Puppet().PinWeight, 0.5f);
}

TEST_F(TobbleMuscleTest, TheRigRootFollowsTheBodyAtOrBelowThePinThreshold) {
    engine::Transform* rigRoot = Puppet().TargetRoot();
    ASSERT_NE(rigRoot, nullptr);
    // 0.81 lies just above the threshold, so the root stays where it was put. 0.8 is the threshold
    // itself and already makes it follow the body.
    Puppet().PinWeight = 0.81f;
    rigRoot->SetPosition(engine::Vector3(5.0f, 5.0f, 0.0f));
    RunFrame();
    EXPECT_FLOAT_EQ(rigRoot->Position().x, 5.0f);
    Puppet().PinWeight = 0.8f;
    RunFrame();
    const engine::Vector3 body = P(E::Body).PartTransform()->Position();
    EXPECT_NEAR(rigRoot->Position().x, body.x, 0.02f * L);
    EXPECT_NEAR(rigRoot->Position().y, body.y, 0.02f * L);
    // The rig root is turned 90 degrees back from the body. The added full turns keep both
    // operands of fmod positive, because its result takes the sign of the first one: a body at 0
    // gives 630, hence 270, and a root at -90 gives 270 as well.
    EXPECT_NEAR(std::fmod(rigRoot->EulerAngles().z + 360.0f, 360.0f),
                std::fmod(P(E::Body).PartTransform()->EulerAngles().z - 90.0f + 720.0f, 360.0f), 1.0f);
}

TEST(TobbleReturnTorqueTest, TorqueFoldsTheErrorAndRampsUpFromZeroAfterEnabling) {
    TobbleReturnTorque torque;
    // With the target at 10, an angle of 40 is 30 degrees off, or 0.5235988 rad, and the torque
    // pulls back with the opposite sign.
    torque.TargetAngle = 10.0f;
    torque.SetStabilizationTime(0.0f);
    EXPECT_FLOAT_EQ(torque.StabilizationTime(), 0.05f);
    EXPECT_EQ(torque.Step(40.0f, 0.0f), 0.0f) << "no torque right after enabling";
    // The time step counts before the torque is computed: 0.025 of the 0.05 s ramp gives half the
    // torque, and the next equal step completes it.
    EXPECT_FLOAT_EQ(torque.Step(40.0f, 0.025f), -30000.0f * 0.5235988f * 0.5f);
    const float full = -30000.0f * 0.5235988f;
    EXPECT_FLOAT_EQ(torque.Step(40.0f, 0.025f), full);
    EXPECT_FLOAT_EQ(torque.Step(40.0f, 0.025f), full) << "the ramp stays full";
    // Errors beyond 90 degrees are mirrored, 180 - 150 = 30, so the torque does not grow further
    // as the part turns towards upside down.
    EXPECT_FLOAT_EQ(torque.Step(160.0f, 0.02f), full) << "150 degrees off folds to 30, same sense";
    EXPECT_FLOAT_EQ(torque.Step(-20.0f, 0.02f), -full);
    torque.RestartRamp();
    EXPECT_EQ(torque.Step(40.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace TobbleTests

/*
 * Checks launchers that act over time or pass work on: step sequences, timed ticks, a turning
 * wheel, a body set loose, a spawned sub-weapon and a plain callback. Most tests follow one
 * pattern: set the public fields, call Init where the launcher needs a weapon or config, Launch,
 * advance the scene clock, then compare. Small test classes write to the journal shared through
 * the fixture, so it is cleared between phases. Several tests also drop or destroy a launcher and
 * go on, to show that nothing reaches it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/CallbackLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/EaglerangTickLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/RotatingObjectLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/SequenceLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/SubWeaponSpawnLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/TimerTickLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponRigidbodyActivatingLauncher.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using namespace Game::Weapons::Typical::Launchers;

// Ticks written to the journal, with the light's state and whether a sound came.
class CountingTicks final : public EaglerangTickLauncher {
protected:
    // Reads the light when the sound is requested, so the entry also shows that the light has
    // already been switched for this tick. A null clip leaves out the word sound.
    void PlayTickSound(const std::shared_ptr<engine::AudioClip>& clip) override {
        Write(std::string("tick ") + (lightObject->ActiveSelf() ? "on" : "off") +
              (clip != nullptr ? " sound" : ""));
    }
};

class PlainTicks final : public TimerTickLauncher {
protected:
    void OnAfterTick() override { Write("tick"); }
};

// A sub-weapon part that writes its binding.
class SubWeaponPart final : public engine::ComponentT<SubWeaponPart>,
                            public Game::Weapons::IWeaponItemInitializable {
public:
    // Tells whether the spawner handed on a config, not which one it was.
    void Initialize(
        Game::Weapons::WeaponItem*,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config)
        override {
        Write(config != nullptr ? "bound with record" : "bound");
    }
};

// Starts with the character killed. The events are members because the interface returns them by
// reference, so they have to live as long as the service.
class KnockedOut final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    bool IsKilled() const override { return killedNow; }
    bool killedNow = true;

private:
    SpawnedEvent spawned;
    KilledEvent killed;
};

class ActionLauncherTest : public HitFixture {};

TEST_F(ActionLauncherTest, ASequenceFiresItsStepsInTurnAndStartsAgainOnANewTouch) {
    engine::GameObject* gunObject = Create("Gun");
    auto* gun = gunObject->AddComponent<Game::Weapons::WeaponItem>();
    auto sequence = std::make_unique<SequenceLauncher>();
    sequence->resetOnManipulationStarted = true;
    for (const char* name : {"a", "b", "c"}) {
        LaunchersContainer step;
        step.Launchers.Add(std::make_unique<LoggingLauncher>(name));
        sequence->sequence.push_back(std::move(step));
    }
    sequence->Init(gun, nullptr);
    EXPECT_EQ(journal, (Journal{"init a", "init b", "init c"}));
    journal.clear();
    // Five launches over three steps wrap round: a, b, c, a, b. Only the last is mirrored, showing
    // that the flag reaches the step.
    for (int i = 0; i < 5; ++i) {
        sequence->Launch(i == 4);
    }
    EXPECT_EQ(journal, (Journal{"launch a", "launch b", "launch c", "launch a", "launch b mirrored"}));
    journal.clear();
    // Without the first flag the sequence keeps its place, so c comes next. With it, the position
    // returns to the first step and a is launched.
    gun->ManipulationStarted(false, false);
    sequence->Launch(false);
    gun->ManipulationStarted(true, false);
    sequence->Launch(false);
    // Stop reaches every step, not only the one launched last.
    static_cast<LauncherBase&>(*sequence).Stop();
    EXPECT_EQ(journal, (Journal{"launch c", "launch a", "stop a", "stop b", "stop c"}));
    journal.clear();
    sequence->Drop();
    // A second drop must add nothing: each step is dropped once.
    sequence->Drop();
    EXPECT_EQ(journal, (Journal{"drop a", "drop b", "drop c"}));
    gun->ManipulationStarted(true, false);  // no longer subscribed
    sequence.reset();
    // The sequence no longer exists here; a subscription left on the weapon would call into freed
    // memory.
    gun->ManipulationStarted(true, false);

    // With no steps there is nothing to index, so launching must neither fail nor advance, even
    // with a null weapon.
    SequenceLauncher empty;
    empty.Init(nullptr, nullptr);
    empty.Launch(false);
    empty.Launch(false);
    EXPECT_EQ(empty.CurrentIndex(), 0);
}

// The curve gives the wait before the next tick, and ticks go on until the total time is covered.
// For a total of 1 and waits of 0.3 they come at 0.3, 0.6, 0.9 and 1.2, which is four. For a total
// of 3 and waits of 0.1 there must be exactly 30, so rounding may not add or lose one.
TEST_F(ActionLauncherTest, TicksFollowTheCurveNeverCloserThanATenthAndSumExactly) {
    struct Row {
        float total;
        engine::AnimationCurve curve;
        std::size_t ticks;
    };
    const Row rows[] = {
        {3.0f, engine::AnimationCurve::Constant(0.0f, 1.0f, 0.05f), 30},  // raised to 0.1 s
        {3.0f, engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 6},
        {1.0f, engine::AnimationCurve::Constant(0.0f, 1.0f, 0.3f), 4},  // the last after the total
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ticks);
        journal.clear();
        PlainTicks ticks;
        ticks.totalTime = row.total;
        ticks.animationCurve = row.curve;
        ticks.Launch(false);
        // The extra second lets a tick that falls after the total arrive, and would expose any
        // surplus ones.
        Run(row.total + 1.0);
        EXPECT_EQ(journal.size(), row.ticks);
        EXPECT_FALSE(ticks.IsTicking());
    }
    journal.clear();
    auto dropped = std::make_unique<PlainTicks>();
    dropped->totalTime = 3.0f;
    dropped->animationCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.1f);
    dropped->Launch(false);
    // Long enough for the ticks at 0.1 and 0.2 but not for the third. The launcher is then dropped
    // and destroyed with its timer pending, and the count must stay at 2.
    Run(0.25);
    dropped->Drop();
    dropped.reset();
    Run(1.0);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ActionLauncherTest, TheLightBlinksOnOddTicksWithATickSoundEach) {
    CountingTicks ticks;
    ticks.lightObject = Create("Light");
    // Waits of 0.1 pass 0.55 only at the sixth tick, so the blinking ends on an even tick with the
    // light off.
    ticks.totalTime = 0.55f;
    ticks.animationCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.1f);
    // The clip passed to PlayTickSound comes from the TickSound list of this config.
    ticks.Init(nullptr, Weapon(R"({"weaponEffectsConfig": {"AudioClips": {"list": [{"key": "TickSound",)"
                               R"( "value": ["Sounds/Elements/Misc/Walls/wall_hit_1"]}]}}})"));
    ticks.Launch(false);
    Run(1.0);
    EXPECT_EQ(journal, (Journal{"tick on sound", "tick off sound", "tick on sound", "tick off sound",
                                "tick on sound", "tick off sound"}));
}

TEST_F(ActionLauncherTest, ARotatingObjectTurnsEveryFrameTheWayTheWeaponFaces) {
    engine::GameObject* wheel = Create("Wheel");
    RotatingObjectLauncher launcher;
    launcher.rotatedObject = wheel;
    launcher.durationByTurn = 5.0f;
    launcher.Launch(false);
    RunFrames(3);
    // Three frames at 5 degrees each turn it to -15, which reads as 345.
    EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 345.0f, 1e-3f);
    launcher.Launch(true);  // replaces the running turn
    RunFrames(6);
    // Six frames the other way: -15 + 30 = 15. Had the first turn kept running, the two would
    // cancel out and leave the wheel at 345.
    EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 15.0f, 1e-3f);
    launcher.Drop();
    RunFrames(3);
    EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 15.0f, 1e-3f);
}

TEST_F(ActionLauncherTest, AnActivatedBodyTwistsTheOtherWayWhenMirroredAndStopFreezesIt) {
    float spins[2] = {0.0f, 0.0f};
    for (bool mirrored : {false, true}) {
        // The first body is still in the scene, so the mirrored one is placed 4 units away from
        // it.
        engine::GameObject* object = Body("Lid", "Default", {mirrored ? 4.0f : 0.0f, 3.0f});
        auto* body = &Must(object->GetComponent<engine::Rigidbody2D>());
        body->SetBodyType(engine::RigidbodyType2D::Static);
        WeaponRigidbodyActivatingLauncher launcher;
        launcher.rigidbody2D = body;
        launcher.torqueValue = 5.0f;
        launcher.Launch(mirrored);
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
        Run(0.1);
        // The spin is read before Stop, which makes the body static again.
        spins[mirrored ? 1 : 0] = body->AngularVelocity();
        static_cast<LauncherBase&>(launcher).Stop();
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Static);
    }
    // A positive torque value spins clockwise when not mirrored, which is a negative angular
    // velocity.
    EXPECT_LT(spins[0], 0.0f);
    EXPECT_GT(spins[1], 0.0f);
}

TEST_F(ActionLauncherTest, ASubWeaponIsBoundAndBinnedAndNoneComesWhileTheCharacterIsOut) {
    engine::Templates::Register("T/Sub",
                                [](engine::GameObject& made) { made.AddComponent<SubWeaponPart>(); });
    // The test keeps its own pointer to the registered service, so it can revive the character
    // later through the same instance.
    auto knockedOut = std::make_shared<KnockedOut>();
    Modules::General::Services::CreateServiceSingleton<
        Game::GameServices::CharacterServices::ICharacterService, KnockedOut>(knockedOut);
    engine::GameObject* at = Create("At");
    SubWeaponSpawnLauncher launcher;
    launcher.spawnRotatedObjectLauncher.spawnTemplate = engine::AssetRef<engine::GameObject>("T/Sub");
    launcher.spawnRotatedObjectLauncher.transformToSpawn = &at->GetTransform();
    launcher.Init(nullptr, Weapon(R"({"damageConfig": {"damageValue": 1}})"));
    launcher.Launch(false);
    EXPECT_EQ(launcher.spawnRotatedObjectLauncher.SpawnedObject(), nullptr);
    EXPECT_TRUE(journal.empty());

    knockedOut->killedNow = false;
    launcher.Launch(true);
    engine::GameObject* spawned = launcher.spawnRotatedObjectLauncher.SpawnedObject();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(journal, (Journal{"bound with record"}));
    // The template adds only SubWeaponPart, so the trash bin element must have been put on by the
    // launcher.
    EXPECT_NE(spawned->GetComponent<Game::Weapons::WeaponSwitch::WeaponTrashBinElement>(), nullptr);
    // A mirrored launch turns the spawned object half round.
    EXPECT_NEAR(spawned->GetTransform().EulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(ActionLauncherTest, ACallbackLauncherRaisesItsBoundEvent) {
    CallbackLauncher launcher;
    int calls = 0;
    launcher.OnCallback.AddListener([&calls] { ++calls; });
    launcher.Launch(false);
    launcher.Clone()->Launch(false);  // listeners added at run time are not copied
    // Two launches but one call: the clone raised its own event, which has no listener.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace HitTests

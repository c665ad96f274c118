/*
 * Tests the detectors that turn physics contacts into weapon events. The trigger detector is
 * driven by hand: the tests pass the character's own part colliders to its enter and exit
 * callbacks, and its listeners write to the fixture's journal, tagged with the current step. The
 * hit-force detector and the hit sound get real collisions instead, from a ball thrown at a wall.
 * Detectors and balls are both assembled on inactive objects and activated only when fully
 * configured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponRigidBodyHitForceDetection.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponTobbleCollisionDetection.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponTobbleTriggerDetection.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::TobbleBodyPartsFlags;
using Game::Weapons::TobbleManipulation::ActivationRestriction;
using Game::Weapons::TobbleManipulation::WeaponRigidBodyHitForceDetection;
using Game::Weapons::TobbleManipulation::WeaponSoundByHitForce;
using Game::Weapons::TobbleManipulation::WeaponTobbleTriggerDetection;

// The detectors against the parts of the spawned character: the contact callbacks the physics layer
// delivers, with the parts' own colliders.
class ContactDetectionTest : public ControllerFixture {
protected:
    // Goes from the part through its data component to the collider. Both links pass through Must,
    // because the callbacks take a collider by reference and there is nothing to test if either is
    // absent.
    engine::Collider2D& PartCollider(TobbleBodyPartsEnum type) {
        auto& data = Must(P(type).PartDataComponent());
        return Must(data.collider2D.Get());
    }
    WeaponTobbleTriggerDetection& Detector(TobbleBodyPartsFlags activation, ActivationRestriction restriction,
                                           bool once) {
        engine::GameObject* object = Create("Detector");
        // The object stays inactive until the fields and listeners are in place, so the detector
        // becomes active with its final settings. Nothing here marks the box as a trigger, and the
        // first test checks that it has become one.
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider2D>();
        auto* detector = object->AddComponent<WeaponTobbleTriggerDetection>();
        detector->ActivationPart = activation;
        detector->NotReactIf = restriction;
        detector->IsTriggerOnce = once;
        // The listener reads the step when the event fires, not when it is added, so each entry
        // names the move that caused it.
        detector->TobbleEnteredEvent.AddListener([this] { Write("enter@" + std::to_string(step)); });
        detector->TobbleExitEvent.AddListener([this] { Write("exit@" + std::to_string(step)); });
        object->SetActive(true);
        return *detector;
    }
    // The number of the move being played, counted from 1. It stays 0 in a test that plays no
    // numbered moves, so an event raised there reads "enter@0".
    int step = 0;
};

// Enter and exit sequences of parts; each entry of the journal names the step that raised it.
TEST_F(ContactDetectionTest, OnlyActivationPartsAloneEnterAndTheFirstOfThemToLeaveExits) {
    SpawnCharacter();
    using Piece = TobbleBodyPartsEnum;
    using F = TobbleBodyPartsFlags;
    struct Move {
        bool enter;
        Piece part;
    };
    struct Case {
        const char* name;
        F parts;
        bool once;
        std::vector<Move> moves;
        Journal expected;
    };
    // The third and fourth rows play the same moves and differ only in the activation parts. With
    // the head alone, its leaving at step 3 gives no exit because the body is still inside, and
    // the exit comes at step 4. With head and body both activating, step 3 already exits and step
    // 4 adds nothing. In the second row the head never entered alone, so its leaving raises no
    // exit either.
    const std::vector<Case> cases = {
        {"head alone", F::Head, false, {{true, Piece::Head}, {false, Piece::Head}}, {"enter@1", "exit@2"}},
        {"head with the body first",
         F::Head,
         false,
         {{true, Piece::Body}, {true, Piece::Head}, {false, Piece::Head}},
         {}},
        {"the body joins the head: no exit until the body leaves",
         F::Head,
         false,
         {{true, Piece::Head}, {true, Piece::Body}, {false, Piece::Head}, {false, Piece::Body}},
         {"enter@1", "exit@4"}},
        {"head and body: the first to leave exits",
         F::Head | F::Body,
         false,
         {{true, Piece::Head}, {true, Piece::Body}, {false, Piece::Head}, {false, Piece::Body}},
         {"enter@1", "exit@3"}},
        {"once: the second enter is blocked",
         F::Head,
         true,
         {{true, Piece::Head}, {false, Piece::Head}, {true, Piece::Head}, {false, Piece::Head}},
         {"enter@1", "exit@2"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The journal is shared by the whole test, so entries from the spawn or the previous row
        // must go before the exact comparison at the end of this row.
        journal.clear();
        WeaponTobbleTriggerDetection& detector = Detector(row.parts, ActivationRestriction::None, row.once);
        EXPECT_TRUE(Must(detector.TriggerCollider()).IsTrigger());
        step = 0;
        for (const Move& move : row.moves) {
            // Counting up before the callback makes the first move step 1, as the expected entries
            // assume.
            ++step;
            if (move.enter) {
                detector.OnTriggerEnter2D(PartCollider(move.part));
            } else {
                detector.OnTriggerExit2D(PartCollider(move.part));
            }
        }
        EXPECT_EQ(journal, row.expected);
    }
}

// Contacts of objects that are no part, and contacts while the character is knocked out with Dead
// restricted, give no enter and leave the detector outside.
TEST_F(ContactDetectionTest, NoEnterForStrangersOrAKnockedOutCharacterWhenDeadIsRestricted) {
    Game::TobbleModule::Tobble& character = SpawnCharacter();
    // Restrictions combine as flags. Only Dead is put to the test here, and the stranger's contact
    // must be ignored before the restriction comes into play at all.
    WeaponTobbleTriggerDetection& detector = Detector(
        TobbleBodyPartsFlags::Head, ActivationRestriction::Captured | ActivationRestriction::Dead, false);
    engine::GameObject* stranger = Body("Stranger", "Default", {3.0f, 3.0f});
    detector.OnTriggerEnter2D(Must(stranger->GetComponent<engine::Collider2D>()));
    EXPECT_EQ(detector.tobbleParts, TobbleBodyPartsFlags::None);
    character.DamageController()->KillTobble("Test", nullptr, false, true);
    // The knock-out is a precondition: with a standing character the head would be a valid
    // activation part, and the checks below would say nothing about the restriction.
    ASSERT_TRUE(character.DamageController()->IsKnockedDown());
    detector.OnTriggerEnter2D(PartCollider(TobbleBodyPartsEnum::Head));
    EXPECT_FALSE(detector.tobbleInside);
    // Counting one entry, instead of comparing the whole journal, leaves room for entries that
    // other events of the character may write.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter@0"), 0) << ::testing::PrintToString(journal);
}

// A ball flying at a static box: the hit-force event needs a speed strictly above the threshold and
// the box's layer in the mask; the hit sound's volume follows the speed between its limits.
TEST_F(ContactDetectionTest, AHitCountsOnlyAboveTheThresholdAndItsSoundFollowsTheSpeed) {
    struct Case {
        float speed;
        bool masked;
        bool hit;
        float volume;  // of the sound with limits 6..14 and maximum 0.8
    };
    // The volume is the speed's place between the limits times the maximum: 10 gives (10 - 6) /
    // (14 - 6) * 0.8 = 0.4, 10.5 gives 0.45, and 16 lies past the upper limit and stays at 0.8.
    // The first row is no hit, since 10 is not above the threshold of 10, yet it still sounds,
    // because the sound goes by its own limits.
    const std::vector<Case> cases = {
        {10.0f, true, false, 0.4f},
        {10.5f, true, true, 0.45f},
        {16.0f, true, true, 0.8f},
        {16.0f, false, false, 0.123f},  // untouched
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.speed);
        engine::GameObject* wall = Body("Wall", "Ground", {0.0f, 6.0f}, true);
        engine::GameObject* ball = Create("Ball");
        ball->SetActive(false);
        ball->GetTransform().SetPosition(engine::Vector3(-2.0f, 6.0f, 0.0f));
        auto* body = ball->AddComponent<engine::Rigidbody2D>();
        // Without gravity the ball flies level and keeps its thrown speed until the contact. Even
        // the slowest throw covers the 2 units to the wall's centre in 0.2 s, well within the half
        // second run below.
        body->SetGravityScale(0.0f);
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        auto* force = ball->AddComponent<WeaponRigidBodyHitForceDetection>();
        force->threshold = 10.0f;
        // The contact itself changes the ball's velocity, so the speed is taken from the frame
        // before, which is the thrown speed the table is written for.
        force->shouldUsePreviousFrameVelocity = true;
        // A layer mask has one bit per layer. The row that should miss gets the bit of another
        // layer instead of an empty mask, so it is the wall's layer that decides.
        force->mask = engine::LayerMask(row.masked ? 1 << Layer("Ground") : 1 << Layer("Tobble"));
        int hits = 0;
        force->hitEvent.AddListener([&hits] { ++hits; });
        auto* sound = ball->AddComponent<WeaponSoundByHitForce>();
        sound->minHitForce = 6.0f;
        sound->maxHitForce = 14.0f;
        sound->MaxSoundVolume = 0.8f;
        sound->shouldUsePreviousFrameVelocity = true;
        sound->mask = force->mask;
        auto* source = ball->AddComponent<engine::AudioSource>();
        // A starting volume that no other row produces, so the masked-out row can show that the
        // source was left alone.
        source->SetVolume(0.123f);
        sound->SetAudioSource(source);
        ball->SetActive(true);
        body->SetVelocity({row.speed, 0.0f});
        Run(0.5);
        EXPECT_EQ(hits, row.hit ? 1 : 0);
        EXPECT_NEAR(source->Volume(), row.volume, 1e-4f);
        // Each row builds its own wall and ball in the same places. The frame after the two calls
        // lets the destruction take effect before the next pair appears.
        engine::Object::Destroy(wall);
        engine::Object::Destroy(ball);
        RunFrame(0.02);
    }
    // Equal limits would make the share a division by zero, so the answer must be 0 even for a
    // force of 9 above both. In the next check a force below the minimum is held at 0 instead of
    // turning negative.
    EXPECT_EQ(WeaponSoundByHitForce::VolumeFactor(9.0f, 5.0f, 5.0f), 0.0f) << "equal limits: silent";
    EXPECT_EQ(WeaponSoundByHitForce::VolumeFactor(2.0f, 5.0f, 9.0f), 0.0f);
}

}  // namespace
}  // namespace ControllerTests

/*
 * Tests weapon components that crush, chip or slice parts of a spawned character, and one that
 * manages a weapon's mass. A shared fixture lets the character stand for a second before each test
 * body starts, and the tests then either call a component directly or leave a blade to the
 * physics. Results are read from the part's own state, from objects found in the scene and from
 * one world-wide physics setting. That setting outlives a scene, so the fixture puts it back after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/TobbleModule/Split/TobblePartSplit.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleCaptureTarget.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleCuts.h"
#include "tests/game/Scripts/Game/Weapons/TobbleManipulation/ManipulationFixture.h"

namespace ManipulationTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::TobbleBodyPartsFlags;
using Game::Weapons::TobbleManipulation::WeaponTobbleCompress;
using Game::Weapons::TobbleManipulation::WeaponTobbleIntervalCut;
using Game::Weapons::TobbleManipulation::WeaponTobblePartSlicer;

class CutAndSliceTest : public ManipulationFixture {
protected:
    void SetUp() override {
        ManipulationFixture::SetUp();
        SpawnCharacter();
        Run(1.0);
    }
    void TearDown() override {
        // The correction limit is a static of the physics world, and an accepted crush lowers it
        // to 0.01. Without this reset a later test in the same process would start from 0.01, and
        // the check against the default in the compressor test would fail.
        engine::Physics2D::SetMaxLinearCorrection(engine::Physics2D::DefaultMaxLinearCorrection);
        ManipulationFixture::TearDown();
    }
    engine::GameObject& PartObject(TobbleBodyPartsEnum type) const { return Data(type).GetGameObject(); }
    // Finds slices by what they carry, a sorting group on an object whose name starts with
    // "Slice". Objects already marked for destruction are left out, since the search can still
    // return them.
    static std::vector<engine::SortingGroup*> Slices() {
        std::vector<engine::SortingGroup*> found;
        for (auto* group : engine::Object::FindObjectsOfType<engine::SortingGroup>()) {
            // With a start position of 0, rfind can match only at the beginning of the name, so
            // this is a prefix test that doesn't scan the rest.
            if (group->GetGameObject().Name().rfind("Slice", 0) == 0 &&
                !group->GetGameObject().IsBeingDestroyed()) {
                found.push_back(group);
            }
        }
        return found;
    }
};

// Only an enabled compressor crushes, and only objects on the character's layer; crushing sets the
// world's position correction to 0.01.
TEST_F(CutAndSliceTest, OnlyAnEnabledCompressorCrushesCharacterParts) {
    auto* compress = Create("Press")->AddComponent<WeaponTobbleCompress>();
    // The two refused calls come first, because an accepted crush changes both the head's flag and
    // the world's correction, and neither check could then tell a refusal from a crush.
    compress->SetEnabled(false);
    compress->Compress(&PartObject(TobbleBodyPartsEnum::Head), true);
    EXPECT_FALSE(P(TobbleBodyPartsEnum::Head).Compressed);
    compress->SetEnabled(true);
    compress->Compress(Body("Crate", "Default", {5.0f, 5.0f}), true);
    EXPECT_FLOAT_EQ(engine::Physics2D::MaxLinearCorrection(), engine::Physics2D::DefaultMaxLinearCorrection);
    int crushed = 0;
    // Adding the comparison counts only calls that bring a real collider, so a count of 1 means
    // exactly one part was reported with its collider.
    compress->onPartCompress.Add(
        [&crushed](engine::Collider2D* collider) { crushed += collider != nullptr; });
    compress->Compress(&PartObject(TobbleBodyPartsEnum::Head), true);
    EXPECT_TRUE(P(TobbleBodyPartsEnum::Head).Compressed);
    EXPECT_EQ(crushed, 1);
    EXPECT_FLOAT_EQ(engine::Physics2D::MaxLinearCorrection(), 0.01f);
}

// A blade resting on the head chips it once every half second, counted from the contact's start.
TEST_F(CutAndSliceTest, AnIntervalBladeChipsTheRestingPartEveryInterval) {
    auto* split =
        PartObject(TobbleBodyPartsEnum::Head).GetComponent<Game::TobbleModule::Split::TobblePartSplit>();
    ASSERT_NE(split, nullptr);
    const engine::Vector2 head = P(TobbleBodyPartsEnum::Head).Position();
    // The blade is placed on the head's own position, so the two overlap from the first step and
    // the interval starts counting at the beginning of the run.
    engine::GameObject* blade = Body("Blade", "Default", head, true);
    blade->GetComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* cut = blade->AddComponent<WeaponTobbleIntervalCut>();
    cut->cutInterval = 0.5f;
    cut->partsToCut = TobbleBodyPartsFlags::Head;
    // The first run stops at 0.45 s, short of the 0.5 s interval, so no chip is due. The second
    // brings the total to 0.65 s, past the first interval but before the second at 1.0 s, so the
    // index must be exactly 1.
    Run(0.45);
    EXPECT_EQ(split->NextSplitInd(), 0);
    Run(0.2);
    EXPECT_EQ(split->NextSplitInd(), 1);
}

// A slice throws six slices of the part drawn at 301 and up (the third slice at 303), cuts the part
// and takes its object away; a forearm leaves the character alive.
TEST_F(CutAndSliceTest, SlicesDrawAboveEachOtherAndAForearmLeavesTheCharacterAlive) {
    engine::GameObject* weapon = Create("Slicer");
    auto* slicer = weapon->AddComponent<WeaponTobblePartSlicer>();
    engine::GameObject* maskObject = Create("Mask", &weapon->GetTransform());
    maskObject->AddComponent<engine::SpriteMask>();
    // Only the left forearm gets a mask entry. The right forearm and the foot sliced later have
    // none, and the foot is still expected to end up cut.
    slicer->partsMaskSettings.push_back({TobbleBodyPartsEnum::LeftForearm,
                                         {0.1f, 0.0f},
                                         {2.0f, 2.0f},
                                         maskObject->GetComponent<engine::SpriteMask>()});
    slicer->Slice(&PartObject(TobbleBodyPartsEnum::LeftForearm));
    RunFrame(0.02);
    const auto first = Slices();
    ASSERT_EQ(first.size(), 6u);
    for (const auto* group : first) {
        // All six slices of one call share an order. The order grows from call to call, not from
        // slice to slice.
        EXPECT_EQ(group->SortingOrder(), 301);
        EXPECT_NE(group->GetGameObject().GetComponentInChildren<engine::SpriteMask>(), nullptr);
    }
    EXPECT_TRUE(P(TobbleBodyPartsEnum::LeftForearm).Cuted);
    EXPECT_FALSE(PartObject(TobbleBodyPartsEnum::LeftForearm).ActiveSelf());
    EXPECT_FALSE(Damage().IsKnockedDown());
    slicer->Slice(&PartObject(TobbleBodyPartsEnum::RightForearm));
    slicer->Slice(&PartObject(TobbleBodyPartsEnum::RightFoot));
    RunFrame(0.02);
    // Calls one to three draw at 301, 302 and 303, so counting the groups at 303 picks out the six
    // slices of the foot, however many of the earlier ones are still in the scene.
    int third = 0;
    for (const auto* group : Slices()) {
        third += group->SortingOrder() == 303 ? 1 : 0;
    }
    EXPECT_EQ(third, 6);
    EXPECT_TRUE(P(TobbleBodyPartsEnum::RightFoot).Cuted);
}

// The capture target gives the weapon its own mass back when a finger takes it, and keeps it at the
// end of a touch while no part is captured.
TEST_F(CutAndSliceTest, TheCaptureTargetKeepsTheDefaultMassWithoutCapturedParts) {
    engine::GameObject* weapon = Body("Claw", "Default", {5.0f, 8.0f});
    auto* body = weapon->GetComponent<engine::Rigidbody2D>();
    // The mass has to be set before the capture target is added, because the target is expected to
    // report 2 as the weapon's default from then on.
    body->SetMass(2.0f);
    auto* item = weapon->AddComponent<Game::GameInput::CommonDraggableItem>();
    auto* target = weapon->AddComponent<Game::Weapons::TobbleManipulation::WeaponTobbleCaptureTarget>();
    EXPECT_FLOAT_EQ(target->DefaultWeaponMass(), 2.0f);
    // A mass of 7 differs from the default, so a restore shows up as 2 and an event without effect
    // leaves 7. It is set again before the touch ends for the same reason.
    body->SetMass(7.0f);
    item->touchStartedEvent.Invoke();
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
    body->SetMass(7.0f);
    item->touchEndedEvent.Invoke();
    EXPECT_FLOAT_EQ(body->Mass(), 7.0f) << "no part captured: the end of the touch changes nothing";
    // The mass is still 7 here, so a disabled target that kept listening would be caught by the
    // value falling back to 2.
    target->SetEnabled(false);
    item->touchStartedEvent.Invoke();
    EXPECT_FLOAT_EQ(body->Mass(), 7.0f) << "not listening while disabled";
}

}  // namespace
}  // namespace ManipulationTests

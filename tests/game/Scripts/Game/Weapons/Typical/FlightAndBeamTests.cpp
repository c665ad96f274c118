/*
 * Exercises a damaging beam, a spline flyer and a target designator in small simulated scenes.
 * Each test builds its objects by hand, moves time forward either by whole frames or by the
 * Updater alone, and then reads back positions, journal lines or listener counts. Tests that need
 * a character spawn it through SpawnBoth, which also hands it to the character service registered
 * in SetUp. Expected numbers are worked out from the placement of the objects, so moving one of
 * them means recomputing the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Environment/WorldBounds.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponDamagingLineRenderer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponSplineTrajectoryFlyer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTargetDesignator.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Game::Weapons::Misc::WeaponDamagingLineRenderer;
using Game::Weapons::Misc::WeaponSplineTrajectoryFlyer;
using Game::Weapons::Misc::WeaponTargetDesignator;

class FlightAndBeamTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        current = std::make_shared<TobbleTests::CurrentCharacterService>();
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::CharacterServices::ICharacterService, TobbleTests::CurrentCharacterService>(
            current);
    }
    void TearDown() override {
        // The service object is shared with the registry and can outlive the test, so its pointer
        // to the character is cleared before the base fixture tears the scene down.
        current->current = nullptr;
        HitFixture::TearDown();
    }
    // Spawns the character and stores the same one in the registered service. Calling SpawnCurrent
    // alone would not assign the service's pointer.
    Tobble& SpawnBoth() {
        Tobble& spawned = SpawnCurrent();
        current->current = &spawned;
        return spawned;
    }
    // A beam of the "Beam" weapon at the point whose up axis is turned by the angle (it shoots
    // against it).
    WeaponDamagingLineRenderer* MakeBeam(engine::Vector2 at, float angle, float damage) {
        engine::GameObject* object = Create("Beam");
        object->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Beam");
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        object->GetTransform().SetEulerAngles({0.0f, 0.0f, angle});
        auto* line = object->AddComponent<engine::LineRenderer>();
        // With world space off, the points of the line are read in the object's own turned space,
        // so the end is expected on the negative y axis whatever the angle is.
        line->SetUseWorldSpace(false);
        line->SetPositionCount(2);
        auto* beam = object->AddComponent<WeaponDamagingLineRenderer>();
        beam->weaponConfig = PlainWeapon(damage);
        beam->mask = engine::LayerMask::GetMask({"Tobble"});
        // The weapon config and the mask are in place before this first frame. The frame may
        // already write damage lines, so a test that counts hits clears the journal after calling
        // MakeBeam.
        RunFrame(0.02);
        return beam;
    }
    // Drives the Updater directly with a fixed 0.02 s and does not call RunFrame, so the number of
    // updates is exactly the number asked for: 30 steps must give 30 damage lines.
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Common::UpdaterSystem::Updater::Instance().CustomUpdate(0.02f);
        }
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }

    // The registry receives this same pointer, so assigning its current field changes what the
    // service holds without registering it again.
    std::shared_ptr<TobbleTests::CurrentCharacterService> current;
};

TEST_F(FlightAndBeamTest, ABeamOnTheCharacterDamagesItEveryFrameAtTheHitPoint) {
    SpawnBoth();
    // Gives the spawned character 0.6 s of simulation before its position is read. The beam is
    // then placed relative to that reading.
    RunFrames(30, 0.02);
    const engine::Vector2 body = P(E::Body).Position();
    // Left of the body, pointing right: the up axis turned to the left (+90).
    WeaponDamagingLineRenderer* beam = MakeBeam({body.x - 3.0f * L, body.y}, 90.0f, 1.0f);
    journal.clear();
    Step(30);
    EXPECT_EQ(Count("WasDamaged Beam"), 30);
    // The hit has to be on the near side of the body: at its height, right of the beam's origin
    // and left of the body's centre.
    const engine::Vector2 hit = beam->GetDamagePos();
    EXPECT_NEAR(hit.y, body.y, 0.05f * L);
    EXPECT_LT(hit.x, body.x);
    EXPECT_GT(hit.x, body.x - 3.0f * L);
    // The line ends at the hit in its own (turned) space: along its negative up axis.
    auto* line = beam->GetGameObject().GetComponent<engine::LineRenderer>();
    const engine::Vector3 end = line->GetPosition(1);
    EXPECT_NEAR(end.x, 0.0f, 1e-4f);
    // A turn of +90 maps local -y to world +x. A hit 2.5 * L to the right of the origin would
    // therefore give a local end of (0, -2.5 * L).
    EXPECT_NEAR(end.y, -(hit.x - (body.x - 3.0f * L)), 1e-3f);
}

TEST_F(FlightAndBeamTest, ATurnedBeamMissingEverythingReachesItsFullLengthInItsOwnSpace) {
    WeaponDamagingLineRenderer* beam = MakeBeam({0.0f, 30.0f}, 90.0f, 1.0f);
    // MakeBeam has already run a frame with the default length, so one more step is needed for the
    // end to be computed from this value. With no character spawned, the end falls at the full 25.
    beam->maxLength = 25.0f;
    Step(1);
    const engine::Vector3 end = beam->GetGameObject().GetComponent<engine::LineRenderer>()->GetPosition(1);
    EXPECT_NEAR(end.x, 0.0f, 1e-4f);
    EXPECT_NEAR(end.y, -25.0f, 1e-4f);
}

TEST_F(FlightAndBeamTest, TwoPointsFlyThreeSamplesWithAStaticBodyTurningToEach) {
    engine::GameObject* arrow = Body("Arrow", "Default", {0.0f, 20.0f});
    auto* flyer = arrow->AddComponent<WeaponSplineTrajectoryFlyer>();
    flyer->rig = arrow->GetComponent<engine::Rigidbody2D>();
    flyer->transformableObject = &arrow->GetTransform();
    flyer->linearSpeed = 30.0f;
    // Shorter than one 0.02 s frame, so a turn towards a sample is not still under way when the
    // angle is checked.
    flyer->rotationTime = 0.01f;
    // The straight distance is the root of 288, about 17 units, which takes about 0.57 s at speed
    // 30. The check after 0.3 s is therefore in mid-flight and the one after 0.9 s is past the
    // end.
    flyer->Fly({{0.0f, 20.0f, 0.0f}, {12.0f, 32.0f, 0.0f}});
    ASSERT_EQ(flyer->CurrentPoints().size(), 3u);
    EXPECT_EQ(flyer->CurrentPoints()[0], engine::Vector3(0.0f, 20.0f, 0.0f));
    // The body is static during the flight and dynamic again once it ends, so physics does not
    // move the arrow while the flyer drives its transform.
    EXPECT_EQ(flyer->rig->BodyType(), engine::RigidbodyType2D::Static);
    Run(0.3);
    // Heading up and to the right, at 45 degrees.
    EXPECT_NEAR(arrow->GetTransform().EulerAngles().z, 45.0f, 1.0f);
    Run(0.6);
    EXPECT_FALSE(flyer->IsFlying());
    EXPECT_EQ(flyer->rig->BodyType(), engine::RigidbodyType2D::Dynamic);
    const engine::Vector3 last = flyer->CurrentPoints()[2];
    EXPECT_NEAR((arrow->GetTransform().Position() - last).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(FlightAndBeamTest, NearTheFloorTheBoundRayStartsAtHalfTheHeight) {
    // Bounds seen by a camera at the origin: floor at -10, walls at +-20.
    Game::Environment::SceneBounds* scene = MakeSceneBounds(20.0f);
    engine::GameObject* worldObject = Create("WorldBounds");
    // Kept inactive until all four markers are assigned, so that the component is not enabled with
    // empty references.
    worldObject->SetActive(false);
    auto* world = worldObject->AddComponent<Game::Environment::WorldBounds>();
    // The loop runs over the addresses of the fields, so each assignment fills the component's own
    // reference and not a local copy.
    for (auto* marker : {&world->roofLevel, &world->floorLevel, &world->leftWall, &world->rightWall}) {
        *marker = &Create("Marker", &worldObject->GetTransform())->GetTransform();
    }
    worldObject->SetActive(true);
    scene->worldBounds = world;
    RunFrame(0.02);
    ASSERT_NEAR(world->floorLevel->Position().y, -10.0f, 1e-4f);
    engine::GameObject* target = Body("Target", "Walls", {15.0f, -4.0f}, true);
    // The box covers x from 14.5 to 15.5 and y from -5 to -3. A level ray from the arrow's own
    // height of -8 would pass below it, while one from half that height, -4, meets the left face
    // at (14.5, -4).
    target->GetComponent<engine::BoxCollider2D>()->SetSize({1.0f, 2.0f});
    engine::GameObject* arrow = Create("Arrow");
    arrow->GetTransform().SetPosition({0.0f, -8.0f, 0.0f});
    auto* flyer = arrow->AddComponent<WeaponSplineTrajectoryFlyer>();
    flyer->transformableObject = &arrow->GetTransform();
    flyer->boundsMask = engine::LayerMask::GetMask({"Walls"});
    RunFrame(0.02);
    const engine::Vector2 hit = flyer->GetBoundTargetPosition({1.0f, 0.0f});
    EXPECT_NEAR(hit.x, 14.5f, 1e-3f);
    EXPECT_NEAR(hit.y, -4.0f, 1e-3f);
    // Heading up instead: nothing shifts it and nothing lies above.
    EXPECT_EQ(flyer->GetBoundTargetPosition({0.0f, 1.0f}), engine::Vector2());
}

TEST_F(FlightAndBeamTest, TheDesignatorPinsOneMarkerToTheBodyOrPlacesItWhereTouched) {
    // An empty template is enough, because only the marker's existence and its parent are checked.
    engine::Templates::Register("T/Aim", [](engine::GameObject&) {});
    SpawnBoth();
    RunFrames(10, 0.02);
    auto* designator = Create("Designator")->AddComponent<WeaponTargetDesignator>();
    designator->AimTemplate = engine::AssetRef<engine::GameObject>("T/Aim");
    designator->spawnPoint = &Create("Spawn")->GetTransform();
    int locks = 0;
    designator->OnTargetLock.AddListener([&locks] { ++locks; });
    const engine::Vector2 body = P(E::Body).Position();
    designator->FindTarget(body + engine::Vector2(0.8f, 0.0f));
    ASSERT_TRUE(designator->Target);
    EXPECT_EQ(designator->Target->Parent(), &Data(E::Body).GetTransform());
    designator->FindTarget(body + engine::Vector2(5.0f, 0.0f));  // one marker at a time
    EXPECT_EQ(locks, 1);
    // This uses up the marker: spawnPoint moves to where the marker was and Target becomes empty,
    // which lets a later FindTarget place a new one. The point ends on the body's own transform,
    // not at the touch 0.8 to its side.
    designator->SetSpawnPoint();
    EXPECT_FALSE(designator->Target);
    EXPECT_NEAR((designator->spawnPoint->Position() - Data(E::Body).GetTransform().Position()).Magnitude(),
                0.0f, 1e-3f);

    designator->OnlyTobble = true;
    // At 1.5 from the body the touch no longer counts as touching it, so with OnlyTobble set no
    // marker is placed and no lock is reported.
    designator->FindTarget(body + engine::Vector2(1.5f, 0.0f));
    EXPECT_FALSE(designator->Target);
    designator->OnlyTobble = false;
    designator->FindTarget(body + engine::Vector2(5.0f, 0.0f));
    ASSERT_TRUE(designator->Target);
    EXPECT_EQ(designator->Target->Parent(), nullptr);
    // One lock came from the pinned marker and one from the free marker. The repeated call and the
    // refused one added none.
    EXPECT_EQ(locks, 2);
}

}  // namespace
}  // namespace HitTests

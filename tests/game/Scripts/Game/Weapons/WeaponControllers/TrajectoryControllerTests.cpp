/*
 * Tests a weapon whose finger draws a row of dots and whose release launches an object from the
 * start of that row. Setup builds an arena and a weapon by hand, then obtains the controller
 * through the table keyed by settings type, so that lookup is tested as well. Within a touch,
 * StartTouch shows the drawer and empties the row, UpdateTouch adds dots inside the arena, and
 * EndTouch launches if the row is long enough. The tests read the outcome from the drawer's dots,
 * the item's spawned objects and the recorded reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Environment/WorldBounds.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemSpawner.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryDrawerByTouch.h"
#include "game/Scripts/Game/Weapons/Typical/TrajectoryWeaponItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/TrajectoryWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchControllersTable.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::Environment::SceneBounds;
using Game::Environment::WorldBounds;
using Game::Weapons::Touch::TouchTurret::WeaponTrajectoryDrawerByTouch;
using Game::Weapons::Typical::TrajectoryWeaponItem;
using Game::Weapons::WeaponControllers::TrajectoryWeaponController;

// A trajectory weapon (its drawer laying dots 2 apart, a spawner of "T/Runner" turned by 30
// degrees) in an arena whose walls are at x -5 and 5, floor -5 and roof 5.
class TrajectoryControllerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        engine::Templates::Register("T/Runner", [](engine::GameObject&) {});

        engine::GameObject* arena = Create("WorldBounds");
        // Kept inactive until all four levels are assigned, so the bounds component does not
        // become active with unset references.
        arena->SetActive(false);
        auto* world = arena->AddComponent<WorldBounds>();
        const auto marker = [&](const char* name, float x, float y) {
            engine::GameObject* at = Create(name, &arena->GetTransform());
            at->GetTransform().SetPosition({x, y, 0.0f});
            return engine::Ref<engine::Transform>(&at->GetTransform());
        };
        world->roofLevel = marker("Roof", 0.0f, 5.0f);
        world->floorLevel = marker("Floor", 0.0f, -5.0f);
        world->leftWall = marker("Left", -5.0f, 0.0f);
        world->rightWall = marker("Right", 5.0f, 0.0f);
        arena->SetActive(true);
        Create("SceneBounds")->AddComponent<SceneBounds>()->worldBounds = engine::Ref<WorldBounds>(world);

        engine::GameObject* weapon = Create("Trajectory");
        weapon->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Trajectory");
        // The turn is there to be ignored: the launch test expects the runner at 0 degrees, so a
        // runner that copied its spawner's rotation would show 30.
        weapon->GetTransform().SetRotation(engine::Quaternion::EulerZ(30.0f));
        auto* spawner = weapon->AddComponent<Game::Weapons::Controls::Spawn::WeaponItemSpawner>();
        // Keeps enabling the spawner from adding an object of its own, which would upset the
        // counts of launched objects.
        spawner->spawnOnEnable = false;
        spawner->spawnObjectVariants = {engine::AssetRef<engine::GameObject>("T/Runner")};
        drawer = Create("Drawer", &weapon->GetTransform())->AddComponent<WeaponTrajectoryDrawerByTouch>();
        // Starts hidden, so the launch test can see that StartTouch is what shows it.
        drawer->GetGameObject().SetActive(false);
        item = weapon->AddComponent<TrajectoryWeaponItem>();
        // Called once the spawner and the drawer child exist, and before Initialize.
        item->Fill();
        const auto config =
            Weapon(R"({"weaponControllerSettings": {"$type": "TrajectoryWeaponControllerSettings"}})");
        item->Initialize("Trajectory", config);
        item->OnWeaponManipulationStarted.Add([this](bool started, bool) { reports.push_back(started); });
        const auto settings = config->WeaponControllerSettings();
        const auto table = Game::Weapons::WeaponControllers::WeaponTouchControllersTable::Factories();
        // With a polymorphic settings type, typeid on the dereferenced pointer gives the actual
        // class rather than the declared base, and that class is the table's key.
        const auto found = table.find(std::type_index(typeid(*settings)));
        ASSERT_NE(found, table.end()) << "no table entry for the trajectory settings";
        // The cast yields null if the factory made another controller type, which the next
        // assertion catches.
        controller = std::dynamic_pointer_cast<TrajectoryWeaponController>(found->second(*settings));
        ASSERT_NE(controller, nullptr);
        controller->Initialize(item, settings);
        RunFrame();
    }
    void TearDown() override {
        // Released before the base teardown, since the controller was initialized with a raw
        // pointer to an item that it does not own.
        controller.reset();
        Basement::GameState::Forget();
        ControllerFixture::TearDown();
    }

    // Drawer and item are plain pointers to components owned by their game objects; only the
    // controller is owned by the fixture.
    WeaponTrajectoryDrawerByTouch* drawer = nullptr;
    TrajectoryWeaponItem* item = nullptr;
    std::shared_ptr<TrajectoryWeaponController> controller;
    std::vector<bool> reports;
};

// A row drawn half outside the arena keeps its inside points; the release hides the drawer and
// launches one object from where the touch began, unrotated.
TEST_F(TrajectoryControllerTest, ARowHalfOutsideTheArenaKeepsItsInsidePointsAndLaunchesFromTheStart) {
    ASSERT_EQ(controller->StartTouch(0, {-4.0f, 1.0f}), controller.get());
    EXPECT_TRUE(drawer->GetGameObject().ActiveSelf()) << "the drawer is shown";
    // The steps equal the dot spacing of 2, so each point inside can add one dot. With the right
    // wall at 5, the points from -4 to 4 give five dots, while 6, 8 and 10 are dropped.
    for (float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f}) {
        controller->UpdateTouch(0, {x, 1.0f});
    }
    // Here x is inside but y is above the roof at 5. The point lies 6 from the last dot, so the
    // bounds and not the spacing keep it out.
    controller->UpdateTouch(0, {4.0f, 7.0f});
    EXPECT_EQ(drawer->TrajectoryDots(), (std::vector<engine::Vector3>{{-4.0f, 1.0f, 0.0f},
                                                                      {-2.0f, 1.0f, 0.0f},
                                                                      {0.0f, 1.0f, 0.0f},
                                                                      {2.0f, 1.0f, 0.0f},
                                                                      {4.0f, 1.0f, 0.0f}}));
    // Released far outside the arena, yet the runner is expected at (-4, 1), so the release point
    // does not affect the launch position.
    controller->EndTouch(0, {10.0f, 1.0f});
    EXPECT_FALSE(drawer->GetGameObject().ActiveSelf()) << "the drawer is hidden";
    ASSERT_EQ(item->SpawnedObjects().size(), 1u);
    engine::GameObject* runner = item->SpawnedObjects().front().Get();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetTransform().Position(), engine::Vector3(-4.0f, 1.0f, 0.0f));
    EXPECT_NEAR(runner->GetTransform().EulerAngles().z, 0.0f, 1e-3f) << "took the spawner's turn";
    EXPECT_EQ(reports, std::vector<bool>{true});
}

// A row shorter than MinCountOfDotsForAdditional launches nothing; the next touch starts a new row.
TEST_F(TrajectoryControllerTest, ARowTooShortLaunchesNothing) {
    controller->StartTouch(0, {0.0f, 0.0f});
    // StartTouch adds no dot itself; this update at the same point lays the first one, and the
    // next update the second.
    controller->UpdateTouch(0, {0.0f, 0.0f});
    controller->UpdateTouch(0, {2.0f, 0.0f});
    controller->UpdateTouch(0, {9.0f, 0.0f});  // outside: not a third dot
    controller->EndTouch(0, {9.0f, 0.0f});
    EXPECT_TRUE(item->SpawnedObjects().empty());
    // No launch also means no report, so the single true in the launch test belongs to the launch
    // and not to the touch.
    EXPECT_TRUE(reports.empty());

    controller->StartTouch(0, {-4.0f, -4.0f});
    // Checked before any UpdateTouch, so it is StartTouch that empties the row.
    EXPECT_TRUE(drawer->TrajectoryDots().empty()) << "the old row survived the new touch";
    // Gives dots at y -4, -2 and 0. Two dots launched nothing above and three launch here, which
    // fixes the minimum at three.
    for (float y : {-4.0f, -2.0f, 0.0f}) {
        controller->UpdateTouch(0, {-4.0f, y});
    }
    controller->EndTouch(0, {-4.0f, 0.0f});
    EXPECT_EQ(item->SpawnedObjects().size(), 1u) << "three dots launch";
}

}  // namespace
}  // namespace ControllerTests

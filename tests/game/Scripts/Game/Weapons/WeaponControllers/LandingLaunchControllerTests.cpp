/*
 * Tests the controllers that turn finger touches into dropped objects and launched shots, and the
 * table that maps a settings type to its controller. The Landing and Launch helpers build a weapon
 * object, initialize its item from a JSON record, attach a controller to the item and run one
 * frame; the test then calls StartTouch, UpdateTouch and EndTouch directly. Results are read from
 * the returned handler, the spawned objects, and the launcher's position and aim. The spawned
 * objects come from templates registered in SetUp, so the helpers depend on it having run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Format.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemSpawner.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsSpawnByTouch.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/Typical/LandingWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/LaunchWeaponItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LandingWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/LaunchWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MagicWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/SimpleWeaponController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponTouchControllersTable.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::GameInput::CommonDraggableItem;
using Game::Weapons::Typical::LandingWeaponItem;
using Game::Weapons::Typical::LaunchWeaponItem;
using Game::Weapons::WeaponControllers::LandingWeaponController;
using Game::Weapons::WeaponControllers::LaunchWeaponController;
using Game::Weapons::WeaponControllers::MagicWeaponController;
using Game::Weapons::WeaponControllers::SimpleWeaponController;
using Game::Weapons::WeaponControllers::WeaponControllerSettings;

// A plain weapon item writing its touches; it declines every finger.
class TouchedItem final : public engine::ComponentT<TouchedItem, Game::Weapons::WeaponItem> {
public:
    // Returning null declines the finger, yet the item goes on recording. The test can thus see
    // whether later moves and the end still reach an item that said no.
    ITouchHandler* StartTouch(int finger, const engine::Vector2& at) override {
        touches.push_back(engine::Format("start {0} {1} {2}", finger, at.x, at.y));
        return nullptr;
    }
    void UpdateTouch(int finger, const engine::Vector2& at) override {
        touches.push_back(engine::Format("update {0} {1} {2}", finger, at.x, at.y));
    }
    void EndTouch(int finger, const engine::Vector2& at) override {
        touches.push_back(engine::Format("end {0} {1} {2}", finger, at.x, at.y));
    }
    std::vector<std::string> touches;
};

class LandingLaunchControllerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // A crate whose draggable sits on a child.
        engine::Templates::Register("L/Crate", [](engine::GameObject& made) {
            engine::GameObject* handle = engine::GameObject::Create("Handle", &made.GetTransform());
            // Without gravity the handle does not fall during frames a test runs.
            handle->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            handle->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
            handle->AddComponent<CommonDraggableItem>();
        });
        engine::Templates::Register("L/Stuck", [](engine::GameObject& made) {
            made.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            // The draggable is present but disabled, which separates the case of a handler that
            // cannot take the finger from the case of no handler at all.
            made.AddComponent<CommonDraggableItem>()->SetEnabled(false);
        });
        // An empty object serves twice: as a landing object without any touch handler, and as the
        // shot of the launcher.
        engine::Templates::Register("L/Plain", [](engine::GameObject&) {});
    }
    void TearDown() override {
        Basement::GameState::Forget();
        ControllerFixture::TearDown();
    }

    // Components are added before Fill and Initialize, and the controller comes last because it
    // takes the finished item. Each call replaces landing, config and landingController, so a
    // reference returned by an earlier call must not be used after the next one.
    LandingWeaponController& Landing(const char* path) {
        engine::GameObject* weapon = Create("Landing");
        weapon->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Landing");
        weapon->AddComponent<Game::Weapons::Controls::Spawn::WeaponItemsSpawnByTouch>()->spawnObjects = {
            engine::AssetRef<engine::GameObject>(path)};
        landing = weapon->AddComponent<LandingWeaponItem>();
        // The empty first entry makes the item skip to the second, the weapon's own transform,
        // before it can spawn anything.
        landing->spawnTransforms = {engine::Ref<engine::Transform>(),
                                    engine::Ref<engine::Transform>(&weapon->GetTransform())};
        landing->Fill();
        config = Weapon(R"({"weaponControllerSettings": {"$type": "LandingWeaponControllerSettings"}})");
        landing->Initialize("Landing", config);
        landingController = std::make_shared<LandingWeaponController>();
        landingController->Initialize(landing, config->WeaponControllerSettings());
        RunFrame();
        return *landingController;
    }

    // The fields are pasted right after the "$type" value, so a non-empty string must begin with a
    // comma, as in , "aimAreaRadius": 3. An empty string leaves the settings at their defaults.
    LaunchWeaponController& Launch(const std::string& fields) {
        engine::GameObject* weapon = Create("Launch");
        weapon->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Launch");
        auto* spawner = weapon->AddComponent<Game::Weapons::Controls::Spawn::WeaponItemSpawner>();
        // Nothing may spawn before the release, since the test finds the shot by its name and an
        // earlier copy would be mistaken for it.
        spawner->spawnOnEnable = false;
        spawner->spawnObjectVariants = {engine::AssetRef<engine::GameObject>("L/Plain")};
        launch = weapon->AddComponent<LaunchWeaponItem>();
        launch->Fill();
        config = Weapon(R"({"weaponControllerSettings": {"$type": "LaunchWeaponControllerSettings")" +
                        fields + "}}");
        launch->Initialize("Launch", config);
        // Keeps only the started flag of each report. It is added before the controller exists, so
        // reports caused by the controller's own setup would be recorded too.
        launch->OnWeaponManipulationStarted.Add([this](bool started, bool) { reports.push_back(started); });
        launchController = std::make_shared<LaunchWeaponController>();
        launchController->Initialize(launch, config->WeaponControllerSettings());
        RunFrame();
        return *launchController;
    }
    // Degrees counted from 0 up to 360, so a launcher pointing straight down reads 270 and not
    // -90.
    float LauncherAngle() const { return launch->LaunchTransform().Rotation().EulerAngles().z; }

    std::shared_ptr<WeaponConfig> config;
    // Plain pointers to components that belong to their game objects; they refer to the weapon
    // built last.
    LandingWeaponItem* landing = nullptr;
    LaunchWeaponItem* launch = nullptr;
    std::shared_ptr<LandingWeaponController> landingController;
    std::shared_ptr<LaunchWeaponController> launchController;
    std::vector<bool> reports;
};

// Compares each axis on its own with a tolerance of 0.0001, and the text tells which step of a
// touch sequence failed.
static void Near(const engine::Vector2& a, const engine::Vector2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

// The table picks the landing, launch, magic and simple controllers for their settings; the magic
// controller holds a finger and the simple one hands it to its item at the world point.
TEST_F(LandingLaunchControllerTest, TheTablePicksTheLandingLaunchMagicAndSimpleControllers) {
    const auto table = Game::Weapons::WeaponControllers::WeaponTouchControllersTable::Factories();
    const auto make = [&table](const std::string& type) {
        const auto settings = Weapon(R"({"weaponControllerSettings": {"$type": ")" + type + R"("}})")
                                  ->WeaponControllerSettings();
        // Dereferencing the pointer makes typeid give the settings' real type rather than the base
        // class, and the table is keyed by that type. A type without an entry yields null, which
        // the casts below turn into a failed check.
        const auto found = table.find(std::type_index(typeid(*settings)));
        return found != table.end() ? found->second(*settings) : nullptr;
    };
    EXPECT_NE(dynamic_cast<LandingWeaponController*>(make("LandingWeaponControllerSettings").get()), nullptr);
    EXPECT_NE(dynamic_cast<LaunchWeaponController*>(make("LaunchWeaponControllerSettings").get()), nullptr);
    const auto magic = make("MagicWeaponControllerSettings");
    ASSERT_NE(dynamic_cast<MagicWeaponController*>(magic.get()), nullptr);
    magic->Initialize(Create("Magic")->AddComponent<Game::Weapons::Typical::MagicWeaponItem>(),
                      std::make_shared<Game::Weapons::WeaponControllers::MagicWeaponControllerSettings>());
    // Both sides are compared as ITouchHandler pointers, because a base class pointer can differ
    // in address from the pointer to the whole controller.
    EXPECT_EQ(static_cast<MagicWeaponController&>(*magic).StartTouch(3, {1.0f, 1.0f}),
              static_cast<Common::Touch::ITouchHandler*>(&static_cast<MagicWeaponController&>(*magic)));
    const auto simple = make("SimpleWeaponControllerSettings");
    ASSERT_NE(dynamic_cast<SimpleWeaponController*>(simple.get()), nullptr);
    auto* item = Create("Simple")->AddComponent<TouchedItem>();
    simple->Initialize(item,
                       std::make_shared<Game::Weapons::WeaponControllers::SimpleWeaponControllerSettings>());
    auto& control = static_cast<SimpleWeaponController&>(*simple);
    EXPECT_EQ(control.StartTouch(2, {1.0f, 2.0f}), static_cast<Common::Touch::ITouchHandler*>(&control))
        << "the item declined, the controller keeps the finger";
    control.UpdateTouch(2, {3.0f, 4.0f});
    control.EndTouch(2, {5.0f, 6.0f});
    // The item returned null at the start and still received the move and the end, with finger 2
    // and the world points unchanged.
    EXPECT_EQ(item->touches, (std::vector<std::string>{"start 2 1 2", "update 2 3 4", "end 2 5 6"}));
}

// The first present spawn point drops the object at the touch; the finger goes to a handler found
// among the object's descendants, stays with the controller when that handler is disabled, and is
// declined when the object has none.
TEST_F(LandingLaunchControllerTest, LandingHandsTheFingerToADescendantKeepsItForADisabledOneOrDeclines) {
    LandingWeaponController& crate = Landing("L/Crate");
    auto* handler = crate.StartTouch(0, {1.0f, 2.0f});
    ASSERT_EQ(landing->SpawnedObjects().size(), 1u);
    engine::GameObject* made = landing->SpawnedObjects().front().Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(handler, made->GetComponentInChildren<CommonDraggableItem>());
    // The comparison above would also pass if both sides were null, so the handler is checked
    // separately.
    EXPECT_NE(handler, nullptr);

    LandingWeaponController& stuck = Landing("L/Stuck");
    EXPECT_EQ(stuck.StartTouch(0, {0.0f, 0.0f}), &stuck) << "a disabled handler took the finger";
    LandingWeaponController& plain = Landing("L/Plain");
    EXPECT_EQ(plain.StartTouch(0, {0.0f, 0.0f}), nullptr);
    // Landing points to the third weapon by now, so the count covers that one only. Declining the
    // finger does not take back the object already dropped.
    EXPECT_EQ(landing->SpawnedObjects().size(), 1u);
}

// Without a character the launcher aims straight down; it trails a finger 5 units away at radius 3
// (moves 2) and stays for a finger inside the radius; releasing spawns at the launcher.
TEST_F(LandingLaunchControllerTest, LaunchTrailsTheFingerAtItsRadiusAndReleaseSpawns) {
    // The radius is the distance the finger may gain on the launcher before it is pulled along.
    LaunchWeaponController& control = Launch(R"(, "aimAreaRadius": 3)");
    EXPECT_EQ(control.StartTouch(0, {1.0f, 1.0f}), &control);
    Near(control.LauncherPosition(), {1.0f, 1.0f}, "start under the finger");
    Near(control.AimVector(), {0.0f, -1.0f}, "start aim");
    EXPECT_NEAR(LauncherAngle(), 270.0f, 1e-3f);
    control.UpdateTouch(0, {6.0f, 1.0f});
    // The finger is 5 units from the launcher at (1, 1), which is 2 more than the radius, so the
    // launcher moves 2 towards it, to x = 3.
    Near(control.LauncherPosition(), {3.0f, 1.0f}, "trailing at the radius");
    // The aim is measured from where the launcher stood before this move: 6 - 1 = 5. From its new
    // place at x = 3 it would be only 3 long.
    Near(control.AimVector(), {5.0f, 0.0f}, "aim along the finger without a character");
    EXPECT_NEAR(LauncherAngle(), 0.0f, 1e-3f);
    control.UpdateTouch(0, {4.0f, 2.0f});
    // From (3, 1) to (4, 2) is about 1.41, less than 3, so the launcher stays put.
    Near(control.LauncherPosition(), {3.0f, 1.0f}, "inside the radius");
    control.EndTouch(0, {4.0f, 2.0f});
    engine::GameObject* shot = engine::GameObject::Find("Plain(Clone)");
    ASSERT_NE(shot, nullptr);
    // The shot appears at the launcher's (3, 1), not at the finger's last point (4, 2).
    EXPECT_EQ(shot->GetTransform().Position(), engine::Vector3(3.0f, 1.0f, 0.0f));
    // The whole touch, from start to release, gives exactly one report with started true, and no
    // false follows it.
    EXPECT_EQ(reports, std::vector<bool>{true});
}

// With a character the start aims at its Body and every move at the nearest intact part, not at
// the finger; inverseRotation turns the launcher the other way.
TEST_F(LandingLaunchControllerTest, LaunchAimsAtTheCharacterNotTheFinger) {
    SpawnCharacter();
    RunFrames(30);
    // The service returns null for the nearest part until it is set, even with a character in the
    // scene. The Head differs from the Body used at the start, so the two aims cannot be confused.
    parts->nearest = &P(Game::TobbleModule::TobbleBodyPartsEnum::Head);
    LaunchWeaponController& control = Launch(R"(, "inverseRotation": true)");
    // Launch runs a frame in which the character may move, so the part positions are read after
    // it.
    const engine::Vector2 body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
    const engine::Vector2 head = parts->nearest->Position();
    const engine::Vector2 from = body + engine::Vector2(2.0f, 0.0f);
    control.StartTouch(0, from);
    // The body lies 2 units to the left, and the start aim is that direction at length 1, not
    // negated by inverseRotation.
    Near(control.AimVector(), {-1.0f, 0.0f}, "start at the body");
    const engine::Vector2 to = from + engine::Vector2(0.0f, -1.0f);
    control.UpdateTouch(0, to);
    Near(control.LauncherPosition(), to, "radius 0: the launcher jumps to the finger");
    // Unlike the start aim, this one keeps its full length and is negated. It is measured from the
    // launcher's new place at the finger, since with radius 0 the two coincide.
    Near(control.AimVector(), (head - to) * -1.0f, "the inverted aim at the head");
}

}  // namespace
}  // namespace ControllerTests

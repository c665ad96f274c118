/*
 * Drives the melee weapon controller with scripted fingers and checks three results of a touch:
 * the handler it returns, the objects the weapon spawns and the manipulation events it reports.
 * Two tests build a bare weapon through a shared helper, which links spawner, item, config and
 * controller and records the reports; the third sets up the registered bat from its template and
 * record. In both setups the item is initialized before the controller, and a frame passes before
 * the first touch. Once a spawned object takes the finger, the test calls that object directly and
 * the controller no longer sees the moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Weapons/BatContent.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsSpawnByTouch.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponLimitedItem.h"
#include "game/Scripts/Game/Weapons/Typical/MeleeWeaponItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/MeleeWeaponController.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using Game::GameInput::CommonDraggableItem;
using Game::Weapons::Controls::Spawn::SpawnModes;
using Game::Weapons::Controls::Spawn::WeaponItemsSpawnByTouch;
using Game::Weapons::ElementsLimit::WeaponItemsLimiter;
using Game::Weapons::Typical::MeleeWeaponItem;
using Game::Weapons::WeaponControllers::MeleeWeaponController;

class MeleeControllerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // This template has a draggable component, so a touch that spawns it has a handler to
        // return. Gravity scale 0 keeps gravity from pulling it off its touch point.
        engine::Templates::Register("T/Club", [](engine::GameObject& made) {
            made.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            made.AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
            made.AddComponent<CommonDraggableItem>();
            made.AddComponent<Game::Weapons::ElementsLimit::WeaponLimitedItem>();
        });
        // Counts toward the limiter like the club but has no draggable, which isolates the case of
        // a spawned object that cannot take the finger.
        engine::Templates::Register("T/Plain", [](engine::GameObject& made) {
            made.AddComponent<Game::Weapons::ElementsLimit::WeaponLimitedItem>();
        });
    }
    void TearDown() override {
        Basement::GameState::Forget();
        ControllerFixture::TearDown();
    }

    // A melee weapon spawning the templates in order at its own transform, with a limiter of that
    // size refusing beyond it (none for 0).
    MeleeWeaponController& Melee(const std::vector<const char*>& templates, int limit = 0) {
        engine::GameObject* weapon = Create("Melee");
        auto* spawner = weapon->AddComponent<WeaponItemsSpawnByTouch>();
        // A fixed order makes each touch predictable: with {"T/Club", "T/Plain"} the first touch
        // gives the club and the second the plain object, while a single template is spawned again
        // on every touch.
        spawner->spawnMode = SpawnModes::InOrder;
        for (const char* path : templates) {
            spawner->spawnObjects.emplace_back(path);
        }
        item = weapon->AddComponent<MeleeWeaponItem>();
        item->spawnTransforms = {engine::Ref<engine::Transform>(&weapon->GetTransform())};
        if (limit > 0) {
            auto* limiter = weapon->AddComponent<WeaponItemsLimiter>();
            limiter->limit = limit;
            limiter->blockOnOverLimit = true;
            item->limiter = limiter;
        }
        // Runs after the spawner, spawn transform and optional limiter are in place, and before
        // Initialize.
        item->Fill();
        config = Weapon(R"({"weaponControllerSettings": {"$type": "MeleeWeaponControllerSettings"}})");
        weapon->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Melee");
        item->Initialize("Melee", config);
        // Each entry is (started, hold). The tests see (true, false) for a spawn, (true, true) for
        // a drag start and (false, true) when the last drag ends. The lambda captures the fixture,
        // so the item must not raise this event after the fixture is gone.
        item->OnWeaponManipulationStarted.Add(
            [this](bool started, bool hold) { reports.emplace_back(started, hold); });
        controller = std::make_shared<MeleeWeaponController>();
        controller->Initialize(item, config->WeaponControllerSettings());
        RunFrame();
        // The controller member owns the object behind this reference, so a caller must not use it
        // after that member is replaced or reset.
        return *controller;
    }

    std::shared_ptr<WeaponConfig> config;
    // Not owned here: the component belongs to its game object.
    MeleeWeaponItem* item = nullptr;
    std::shared_ptr<MeleeWeaponController> controller;
    std::vector<std::pair<bool, bool>> reports;
};

// A touch spawns at the touch point and hands the finger to the spawned object's own handler; an
// object without a handler declines the finger; a refused spawn keeps it in the controller.
TEST_F(MeleeControllerTest, TheFingerGoesToTheSpawnedHandlerOrIsDeclinedOrStaysWhenRefused) {
    MeleeWeaponController& control = Melee({"T/Club", "T/Plain"}, 2);
    Common::Touch::ITouchHandler* first = control.StartTouch(0, {1.0f, 2.0f});
    // Stops the test on an empty list, since front() on the next line needs an element.
    ASSERT_EQ(item->SpawnedObjects().size(), 1u);
    engine::GameObject* club = item->SpawnedObjects().front();
    EXPECT_EQ(first, club->GetComponent<CommonDraggableItem>());
    EXPECT_EQ(club->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(control.StartTouch(1, {3.0f, 2.0f}), nullptr) << "the plain object has no handler";
    RunFrame();  // both limited objects started and count
    // Returning the controller itself differs from the nullptr above: there an object was spawned
    // without a handler, here nothing was spawned and the list stays at 2.
    EXPECT_EQ(control.StartTouch(2, {5.0f, 2.0f}), &control) << "the limiter refused";
    EXPECT_EQ(item->SpawnedObjects().size(), 2u);
    // Three touches leave two reports, so a refused spawn reports nothing.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{true, false}, {true, false}}));
}

// Two objects dragged at once: the first drag end keeps the manipulation going, the second ends it.
TEST_F(MeleeControllerTest, OnlyTheLastOfTwoDragEndsReportsTheEnd) {
    MeleeWeaponController& control = Melee({"T/Club"});
    // The cast gives null both for a declined finger and for the controller returning itself, so
    // the two assertions below prove that real draggables took the fingers.
    auto* a = dynamic_cast<CommonDraggableItem*>(control.StartTouch(0, {0.0f, 0.0f}));
    auto* b = dynamic_cast<CommonDraggableItem*>(control.StartTouch(1, {2.0f, 0.0f}));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Drops the two spawn reports, so the comparison below sees drag events alone.
    reports.clear();
    // The drag events are raised by hand, which tests the counting without a camera or moving
    // fingers.
    a->OnDragStarted.Invoke();
    b->OnDragStarted.Invoke();
    a->OnDragEnded.Invoke();
    // Still two entries although one drag has ended: with b still dragged, the end of a adds no
    // report.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
    b->OnDragEnded.Invoke();
    EXPECT_EQ(reports.back(), std::make_pair(false, true));
    EXPECT_EQ(item->DraggableItemsCount(), 0);
    // A destroyed object leaves the list; the weapon's end unbinds the rest.
    engine::Object::Destroy(&a->GetGameObject());
    // The frame lets the destruction take effect before the list is counted.
    RunFrame();
    EXPECT_EQ(item->SpawnedObjects().size(), 1u);
    item->Deinitialize();
    // Cleared after Deinitialize, so the final check covers only what b's event causes.
    reports.clear();
    b->OnDragStarted.Invoke();
    EXPECT_TRUE(reports.empty());
}

// The shipped bat: a touch puts a bat under the finger, which drags it through the character's body.
TEST_F(MeleeControllerTest, TheShippedBatDraggedThroughTheCharacterHitsIt) {
    Content::BatContent::Register();
    SpawnCharacter();
    RunFrames(120);
    auto record = engine::Resources::Load<WeaponConfig>("Configs/Weapons/Bat");
    ASSERT_NE(record, nullptr);
    engine::GameObject* made = engine::Object::Instantiate(engine::Templates::Load(Content::BatContent::Bat));
    made->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Bat");
    item = made->GetComponent<MeleeWeaponItem>();
    item->Initialize("Bat", record);
    controller = std::make_shared<MeleeWeaponController>();
    controller->Initialize(item, record->WeaponControllerSettings());
    RunFrame();
    // Read after the 120 settling frames, so health lost while the character comes to rest does
    // not pass for a bat hit.
    const float health = Damage().Health();
    const engine::Vector2 body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
    // The draggable takes fingers only through the game's camera: fingers are screen points.
    engine::GameObject* eye = Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);
    eye->GetTransform().SetPosition(engine::Vector3(body.x, body.y, -10.0f));
    auto screen = [camera](const engine::Vector2& world) {
        const engine::Vector3 at = camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0.0f));
        return engine::Vector2(at.x, at.y);
    };
    engine::Vector2 finger = body + engine::Vector2(1.5f, 0.0f);
    Common::Touch::ITouchHandler* handler = controller->StartTouch(0, screen(finger));
    auto* drag = dynamic_cast<CommonDraggableItem*>(handler);
    ASSERT_NE(drag, nullptr);
    // The fixture's arena sets no scene bounds: every point would count as outside.
    drag->stopDragOnOutOfScreenBounds = false;
    RunFrame();
    ASSERT_EQ(drag->StartTouch(0, screen(finger)), drag);
    for (int frame = 0; frame < 30; ++frame) {
        // Thirty steps of 0.12 move the finger 3.6 to the left, from 1.5 right of the body to 2.1
        // left of it, so the bat crosses the whole body.
        finger = finger + engine::Vector2(-0.12f, 0.0f);
        drag->UpdateTouch(0, screen(finger));
        RunFrame(1.0 / 60.0);
    }
    drag->EndTouch(0, screen(finger));
    Run(0.5, 1.0 / 60.0);
    EXPECT_LT(Damage().Health(), health);
    // Matches only the start of the entry, so whatever follows the weapon name may vary.
    EXPECT_NE(std::find_if(journal.begin(), journal.end(),
                           [](const std::string& line) { return line.rfind("hit coins Bat", 0) == 0; }),
              journal.end())
        << ::testing::PrintToString(journal);
}

}  // namespace
}  // namespace ControllerTests

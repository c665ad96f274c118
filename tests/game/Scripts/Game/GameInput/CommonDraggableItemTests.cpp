/*
 * Drives a draggable physics item with simulated fingers and checks when it is caught, how its
 * joint is set up and when the drag ends. Down(), Move() and Up() turn world points into screen
 * points and pass them to the multitouch service, which chooses the item that owns each finger. A
 * touch updates the joint's target at once, while the body follows only as frames run. The scene
 * bounds matter too, since leaving them ends a drag and the floor can limit the target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "tests/game/Scripts/Game/GameInput/GameInputFixture.h"

namespace GameInputTests {
namespace {

using engine::Vector2;
using Game::GameInput::CommonDraggableItem;
using Game::GameInput::DragAxis;

// A 2 kg, 1 x 1 box at the origin without gravity; optionally a drag point 4 units to its right.
// The scene bounds are those of the fixture's camera: floor -9, roof 9, walls -9 and 9.
class DraggableTest : public GameInputFixture {
protected:
    void SetUp() override {
        GameInputFixture::SetUp();
        // The bounds are placed from the main camera, which the base SetUp() creates, so this has
        // to follow it.
        Bounds();
    }

    CommonDraggableItem* Item(bool withDragPoint = false, const char* name = "Item") {
        engine::GameObject* object = Create(name);
        // Inactive while it is assembled, so the item becomes active with its body, collider and
        // drag point already there.
        object->SetActive(false);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        // Auto mass is off so that the mass stays at 2; the check on the joint's maximum force
        // needs it, 100 * 2 = 200.
        body->SetUseAutoMass(false);
        body->SetMass(2.0f);
        object->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
        auto* item = object->AddComponent<CommonDraggableItem>();
        if (withDragPoint) {
            engine::GameObject* handle = Create("DragPoint", &object->GetTransform());
            handle->GetTransform().SetLocalPosition(engine::Vector3(4.0f, 0.0f, 0.0f));
            item->dragPoint = engine::Ref<engine::Transform>(&handle->GetTransform());
        }
        object->SetActive(true);
        RunFrame();  // the service takes the registration at its next pass
        return item;
    }

    void Bounds() {
        engine::GameObject* root = Create("SceneBounds");
        root->SetActive(false);
        auto* bounds = root->AddComponent<Game::Environment::SceneBounds>();
        auto marker = [&](const char* markerName) {
            return engine::Ref<engine::Transform>(&Create(markerName, &root->GetTransform())->GetTransform());
        };
        bounds->roofLevel = marker("Roof");
        bounds->floorLevel = marker("Floor");
        bounds->leftWall = marker("Left");
        bounds->rightWall = marker("Right");
        bounds->roofLevelOffset = bounds->floorLevelOffset = bounds->leftWallOffset =
            bounds->rightWallOffset = 1.0f;
        root->SetActive(true);
        // Runs the frame in which the markers are placed, so an item made later finds finished
        // bounds.
        RunFrame();
    }
};

TEST_F(DraggableTest, CatchesNearTheDragPointOrInsideTheColliders) {
    struct Case {
        const char* name;
        float radius;
        Vector2 touch;  // the box spans -0.5..0.5
        bool caught;
    };
    // With a radius above zero the distance decides: 2.5 is within 3 and 3.5 is not, though both
    // miss the box. With radius 0 the collider decides: 0.25 lies inside its edge at 0.5 and 0.75
    // does not. No frame runs between the cases, so the item stays at the origin for all of them.
    const Case cases[] = {
        {"2.5 from the origin, outside the box", 3.0f, {2.5f, 0.0f}, true},
        {"3.5 from the origin, outside the box", 3.0f, {3.5f, 0.0f}, false},
        {"radius 0, inside the box", 0.0f, {0.25f, 0.25f}, true},
        {"radius 0, next to the box", 0.0f, {0.75f, 0.0f}, false},
    };
    CommonDraggableItem* item = Item();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->simpleCatchRadius = c.radius;
        Down(0, c.touch);
        EXPECT_EQ(item->Captured(), c.caught);
        Up(0, c.touch);
        EXPECT_FALSE(item->Captured());
    }
}

TEST_F(DraggableTest, TheJointTakesTheSettingsAndTheTargetFollowsTheFingerByAxis) {
    CommonDraggableItem* item = Item();
    // Set before the touch, since the joint's values are checked straight after the catch.
    item->frequency = 12.0f;
    item->damping = 0.7f;
    item->acceleration = 100.0f;
    Down(0, {0.25f, 0.25f});
    ASSERT_TRUE(item->Captured());
    auto* joint = item->TargetJoint();
    EXPECT_FLOAT_EQ(joint->frequency, 12.0f);
    EXPECT_FLOAT_EQ(joint->dampingRatio, 0.7f);
    EXPECT_FLOAT_EQ(joint->maxForce, 200.0f) << "acceleration x mass";
    EXPECT_NEAR(joint->anchor.x, 0.25f, 1e-4f) << "the touch in the item's local space";
    EXPECT_NEAR(joint->target.y, 0.25f, 1e-4f);
    Move(0, {3.0f, 4.0f});
    EXPECT_NEAR(item->DragTargetPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(item->DragTargetPosition().y, 4.0f, 1e-4f);
    Up(0, {3.0f, 4.0f});

    item->axis = DragAxis::OnlyX;
    Down(1, {0.0f, 0.0f});
    // Only x follows the finger; the 5 given for y must not show up in the target.
    Move(1, {2.0f, 5.0f});
    EXPECT_NEAR(item->DragTargetPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(item->DragTargetPosition().y, 0.0f, 1e-4f) << "y keeps its value from the catch";
    Up(1, {2.0f, 5.0f});

    // OnlyY takes the y before the floor clamp; None clamps.
    item->clampYAboveFloor = true;
    item->yOffsetAboveFloor = 1.0f;
    item->axis = DragAxis::OnlyY;
    Down(2, {0.0f, 0.0f});
    Move(2, {0.0f, -8.5f});
    EXPECT_NEAR(item->DragTargetPosition().y, -8.5f, 1e-4f);
    // The axis changes in the middle of a drag and the next move already obeys it: -8.5 is below
    // -9 + 1 = -8 and is raised to -8.
    item->axis = DragAxis::None;
    Move(2, {0.0f, -8.5f});
    EXPECT_NEAR(item->DragTargetPosition().y, -8.0f, 1e-4f) << "floor -9 plus the offset";
    Up(2, {0.0f, 0.0f});
}

TEST_F(DraggableTest, LeavingTheSceneEndsTheDragAtOnceAndTheLiftEndsTheTouchAgain) {
    CommonDraggableItem* item = Item();
    // All three listeners write to one list, so their order is checked as well as their number.
    std::vector<std::string> events;
    item->OnDragEnded.Add([&] { events.push_back("dragEnded"); });
    item->OnTouchEnded.Add([&] { events.push_back("touchEnded"); });
    item->touchEndedEvent.Add([&] { events.push_back("touchEndedEvent"); });
    Down(0, {0.0f, 0.0f});
    // Past the right wall at 9, so this single move ends the drag while the finger is still down.
    Move(0, {9.5f, 0.0f});
    EXPECT_FALSE(item->Captured());
    EXPECT_EQ(events, (std::vector<std::string>{"touchEnded", "dragEnded", "touchEndedEvent"}));
    Move(0, {0.0f, 0.0f});  // still owned: moves do nothing
    EXPECT_FALSE(item->Captured());
    // The lift reports the end of the touch a second time, but not the end of the drag, which was
    // already over.
    Up(0, {0.0f, 0.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"touchEnded", "dragEnded", "touchEndedEvent", "touchEnded",
                                                "touchEndedEvent"}));
}

TEST_F(DraggableTest, ASecondFingerGoesToTheNextHandlerAndCanDragOnlyRefusesNewCatches) {
    CommonDraggableItem* first = Item(false, "First");
    // Both boxes cover the origin, and this priority is what gives the first finger to First.
    first->TouchPriority = 10;
    CommonDraggableItem* second = Item(false, "Second");
    RunFrame();
    Down(0, {0.0f, 0.0f});
    EXPECT_EQ(service->OwnerOf(0), first);
    Down(1, {0.1f, 0.1f});
    EXPECT_EQ(service->OwnerOf(1), second) << "the held item refuses the second finger";
    first->CanDrag = false;
    EXPECT_TRUE(first->Captured()) << "a drag in progress goes on";
    // First is let go before the next touch, so CanDrag is the only thing left that can refuse
    // finger 2.
    Up(0, {});
    Down(2, {0.0f, 0.0f});
    EXPECT_NE(service->OwnerOf(2), first);

    // Disabling the item ends the finger it owns, and with it the drag.
    first->CanDrag = true;
    Up(1, {});
    Up(2, {});
    Down(3, {0.0f, 0.0f});
    ASSERT_TRUE(first->Captured());
    // No frame is run between this and the checks, so the drag and the finger's ownership must end
    // immediately.
    first->GetGameObject().SetActive(false);
    EXPECT_FALSE(first->Captured());
    EXPECT_EQ(service->OwnerOf(3), nullptr);
}

TEST_F(DraggableTest, TheDragPointShiftsTheItemOnItsFirstCatchOnly) {
    CommonDraggableItem* item = Item(true);
    // The finger lands on the drag point at x 4, and the item moves by -4, which brings that point
    // to x 0.
    Down(0, {4.0f, 0.0f});
    ASSERT_TRUE(item->Captured());
    EXPECT_NEAR(item->GetTransform().Position().x, -4.0f, 1e-4f) << "the drag point is where the origin was";
    EXPECT_NEAR(item->TargetJoint()->target.x, 0.0f, 1e-4f) << "attached at the drag point";
    Up(0, {});
    // Touches the drag point where the first catch left it, 4 to the right of the item; another
    // shift would move the item away from -4.
    Down(1, {0.0f, 0.0f});
    ASSERT_TRUE(item->Captured());
    EXPECT_NEAR(item->GetTransform().Position().x, -4.0f, 1e-4f) << "no second shift";
    Up(1, {});
}

TEST_F(DraggableTest, TheJointEasesInOverTheTimerInRealTime) {
    CommonDraggableItem* item = Item();
    item->timer = 0.5f;
    item->startFrequency = 10.0f;
    item->frequency = 30.0f;
    item->startDamping = 0.0f;
    item->damping = 1.0f;
    Down(0, {0.0f, 0.0f});
    ASSERT_TRUE(item->Captured());
    EXPECT_FLOAT_EQ(item->TargetJoint()->frequency, 10.0f) << "the first step runs at once";
    // After 0.2 s of the 0.5 s timer the ease is at 0.4: the frequency is 10 + 0.4 * 20 = 18 and
    // the damping 0.4. One frame adds 0.8 and 0.04, more than the tolerances, so being a frame off
    // would fail.
    RunFrames(10);  // 0.2 s
    EXPECT_NEAR(item->TargetJoint()->frequency, 18.0f, 0.5f);
    EXPECT_NEAR(item->TargetJoint()->dampingRatio, 0.4f, 0.03f);
    // Brings the total to 0.6 s, past the end of the timer, where both values must rest exactly on
    // their final settings.
    RunFrames(20);
    EXPECT_FLOAT_EQ(item->TargetJoint()->frequency, 30.0f);
    EXPECT_FLOAT_EQ(item->TargetJoint()->dampingRatio, 1.0f);
    Up(0, {});
}

TEST_F(DraggableTest, ADragPullsTheBodyToTheFinger) {
    CommonDraggableItem* item = Item();
    Down(0, {0.0f, 0.0f});
    Move(0, {3.0f, 2.0f});
    // The move only shifts the joint's target; these 50 frames, one second in all, give the
    // physics time to pull the body there.
    RunFrames(50);
    const engine::Vector3 at = item->GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f, 0.1f);
    EXPECT_NEAR(at.y, 2.0f, 0.1f);
    Up(0, {});
}

}  // namespace
}  // namespace GameInputTests

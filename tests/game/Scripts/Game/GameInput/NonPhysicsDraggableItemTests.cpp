/*
 * Drives a draggable item with scripted finger events and reads where its child handle ends up.
 * Each test builds its item through Item(), which also stores the handle's transform in moved;
 * At() reads that pointer, so Item() has to come first. After each finger event a frame is run
 * before anything is checked.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "game/Scripts/Game/GameInput/NonPhysicsDraggableItem.h"
#include "tests/game/Scripts/Game/GameInput/GameInputFixture.h"

namespace GameInputTests {
namespace {

using engine::Vector2;
using Game::GameInput::NonPhysicsDraggableItem;

// An item with a 1 x 1 touch collider on a child at the origin; the child is what moves.
class NonPhysicsDraggableTest : public GameInputFixture {
protected:
    // The object stays inactive while the collider, radius and mode are set, so the component
    // first becomes active fully configured; one frame then lets it start. A second call points
    // moved at the new handle, and At() stops reporting the earlier one.
    NonPhysicsDraggableItem* Item(float radius, bool onObject = true) {
        engine::GameObject* object = Create("Item");
        object->SetActive(false);
        engine::GameObject* handle = Create("Handle", &object->GetTransform());
        auto* collider = handle->AddComponent<engine::BoxCollider2D>();
        collider->SetSize({1.0f, 1.0f});
        auto* item = object->AddComponent<NonPhysicsDraggableItem>();
        item->touchCollider = engine::Ref<engine::Collider2D>(collider);
        item->aimAreaRadius = radius;
        item->dragOnObject = onObject;
        object->SetActive(true);
        RunFrame();
        moved = &handle->GetTransform();
        return item;
    }
    Vector2 At() const { return {moved->Position().x, moved->Position().y}; }

    engine::Transform* moved = nullptr;
};

TEST_F(NonPhysicsDraggableTest, TheItemJumpsToTheFingerAndFollowsItOnItsLeash) {
    NonPhysicsDraggableItem* item = Item(1.0f);
    Down(0, {0.3f, 0.2f});
    RunFrame();
    EXPECT_TRUE(item->Touched());
    EXPECT_NEAR(At().x, 0.3f, 1e-4f);
    EXPECT_NEAR(At().y, 0.2f, 1e-4f);
    // Within the radius it stays; three units away it closes to one unit behind the finger.
    Move(0, {0.3f, 1.0f});
    RunFrame();
    // The gap is 1.0 - 0.2 = 0.8, shorter than the radius of 1, so the leash is slack.
    EXPECT_NEAR(At().y, 0.2f, 1e-4f);
    Move(0, {0.3f, 3.2f});
    RunFrame();
    EXPECT_NEAR(At().x, 0.3f, 1e-4f);
    // The gap is now 3.2 - 0.2 = 3, so the handle is pulled to 3.2 - 1 = 2.2.
    EXPECT_NEAR(At().y, 2.2f, 1e-4f);
    Up(0, {0.3f, 3.2f});
    RunFrame();
    EXPECT_FALSE(item->Touched());
    Move(0, {5.0f, 5.0f});
    RunFrame();
    EXPECT_NEAR(At().y, 2.2f, 1e-4f) << "a lifted finger moves nothing";
}

TEST_F(NonPhysicsDraggableTest, WithoutARadiusTheItemSitsUnderTheFinger) {
    Item(0.0f);
    Down(0, {0.0f, 0.0f});
    RunFrame();
    Move(0, {4.0f, -3.0f});
    RunFrame();
    EXPECT_NEAR(At().x, 4.0f, 1e-4f);
    EXPECT_NEAR(At().y, -3.0f, 1e-4f);
}

TEST_F(NonPhysicsDraggableTest, ATouchOffTheColliderIsRefusedUnlessDraggingAnywhere) {
    NonPhysicsDraggableItem* onObject = Item(0.0f);
    Down(0, {3.0f, 3.0f});
    RunFrame();
    EXPECT_FALSE(onObject->Touched());
    EXPECT_NEAR(At().x, 0.0f, 1e-4f);
    Up(0, {3.0f, 3.0f});
    RunFrame();

    // The first item is still in the scene, but its 1 x 1 box at the origin does not reach (3, 3),
    // so this touch concerns the new item alone.
    NonPhysicsDraggableItem* anywhere = Item(0.0f, false);
    Down(1, {3.0f, 3.0f});
    RunFrame();
    EXPECT_TRUE(anywhere->Touched());
    EXPECT_NEAR(At().x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace GameInputTests

/*
 * Checks that a box collider takes over the size of its rect and is offset so that it covers the
 * rect whatever the pivot. The collider is fitted once when the scaler is added and again on size
 * changes, so the collider has to be on the object before the scaler.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/Box2dColliderScaler.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Box2dColliderScalerTests {
namespace {

using Modules::General::Utilities::Box2dColliderScaler;

class ColliderScalerTest : public engine::testing::SceneFixture {};

TEST_F(ColliderScalerTest, ColliderFollowsEverySizeChange) {
    auto* object = Create("Button");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 50});
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    object->AddComponent<Box2dColliderScaler>();
    EXPECT_EQ(collider->Size(), engine::Vector2(100, 50)) << "fitted when added";
    EXPECT_EQ(collider->Offset(), engine::Vector2(0, 0));

    struct Case {
        engine::Vector2 size, pivot, colliderSize, colliderOffset;
    };
    // The offset is (0.5 - pivot) times the size: pivot (1, 0) with size 40 by 60 gives (-20, 30).
    // Each size differs from the one before it, so every round is a real size change.
    const Case cases[] = {
        {{200, 80}, {0.5f, 0.5f}, {200, 80}, {0, 0}},
        {{150, 80}, {0, 0}, {150, 80}, {75, 40}},
        {{40, 60}, {1, 0}, {40, 60}, {-20, 30}},
    };
    // A pivot change alone keeps the size: only the next size change moves the offset.
    for (const auto& c : cases) {
        // The pivot goes first, because the size change that follows is what recomputes the
        // offset.
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.size);
        EXPECT_EQ(collider->Size(), c.colliderSize);
        EXPECT_EQ(collider->Offset(), c.colliderOffset);
    }
}

TEST_F(ColliderScalerTest, WithoutAColliderNothingHappens) {
    auto* object = Create("Panel");
    auto* rect = object->AddComponent<engine::RectTransform>();
    auto* scaler = object->AddComponent<Box2dColliderScaler>();
    // The scaler found no collider when it was added, and the size change must cope with the empty
    // reference.
    EXPECT_FALSE(scaler->rootCollider);
    EXPECT_NO_THROW(rect->SetSizeDelta({10, 10}));
}

}  // namespace
}  // namespace Box2dColliderScalerTests

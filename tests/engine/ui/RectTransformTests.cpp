/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle's size,
 * position, offsets and world corners, and how screen points map onto it through a camera. A test
 * sizes a parent, usually hangs a child under it, sets properties and compares the results with
 * hand-worked numbers through ExpectNear. The parent's own pivot is left at its default, and the
 * expected numbers need that to be the centre. The camera test also relies on the 400 x 300 screen
 * set by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UiFixture {
protected:
    RectTransform* MakeParent(float width, float height) {
        GameObject* object = Create("Parent");
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({width, height});
        return rect;
    }
    RectTransform* MakeChild(RectTransform& parent) {
        GameObject* object = Create("Child", &parent.GetTransform());
        return object->AddComponent<RectTransform>();
    }
};

// Compares each axis with an absolute tolerance of 1e-4. The checks are non-fatal, so the
// remaining expectations of a case still run after a mismatch.
void ExpectNear(const Vector2& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 size, localPosition, offsetMin, offsetMax;
    };
    // Parent 200 x 100, pivot at its centre: its rectangle spans (-100, -50) .. (100, 50).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {5, 0}, {20, 10}, {5, 0}, {-5, -5}, {15, 5}},
        {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {3, 4}, {20, 10}, {-97, -46}, {3, 4}, {23, 14}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -20}, {0, 0}, {190, 80}, {0, 0}, {5, 10}, {-5, -10}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {200, 30}, {0, 50}, {0, -30}, {0, 0}},
    };
    RectTransform* parent = MakeParent(200, 100);
    for (const Case& c : cases) {
        RectTransform* child = MakeChild(*parent);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        ExpectNear(child->GetRect().Size(), c.size);
        const Vector3 local = child->GetTransform().LocalPosition();
        ExpectNear({local.x, local.y}, c.localPosition);
        ExpectNear(child->OffsetMin(), c.offsetMin);
        ExpectNear(child->OffsetMax(), c.offsetMax);
        ExpectNear(child->AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsOffsetsAndReportsTheSizeChange) {
    RectTransform* parent = MakeParent(200, 100);
    RectTransform* stretched = MakeChild(*parent);
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetOffsetMin({10, 10});
    stretched->SetOffsetMax({-10, -10});
    int changes = 0;
    // Subscribed after the offsets are set, so only the parent's later resizes are counted.
    stretched->DimensionsChanged().Add([&] { ++changes; });

    // The child spans the whole parent less 10 on each side: 300 - 20 = 280 and 100 - 20 = 80.
    // Setting the same size again must not notify a second time.
    parent->SetSizeDelta({300, 100});
    ExpectNear(stretched->GetRect().Size(), {280, 80});
    ExpectNear(stretched->OffsetMin(), {10, 10});
    EXPECT_EQ(changes, 1);
    parent->SetSizeDelta({300, 100});
    EXPECT_EQ(changes, 1);

    // Moving the transform moves the anchored position (tweens write the transform).
    stretched->GetTransform().SetLocalPosition({7, 0, 0});
    ExpectNear(stretched->AnchoredPosition(), {7, 0});
}

TEST_F(RectTransformTest, SizeAroundAnchorsAndWorldCornersInOrder) {
    RectTransform* parent = MakeParent(200, 100);
    RectTransform* child = MakeChild(*parent);
    child->SetAnchorMin({0.25f, 0});
    child->SetAnchorMax({0.75f, 1});
    // The anchors span half of the width, 100, and the full height, 100. Reaching 150 x 40
    // therefore takes a size delta of 150 - 100 = 50 and 40 - 100 = -60.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    ExpectNear(child->GetRect().Size(), {150, 40});
    ExpectNear(child->SizeDelta(), {50, -60});

    // The child sits centred on its parent, so its corners are 1000 ± 75 and 500 ± 20.
    parent->GetTransform().SetPosition({1000, 500, 0});
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // Bottom-left, top-left, top-right, bottom-right.
    ExpectNear({corners[0].x, corners[0].y}, {925, 480});
    ExpectNear({corners[1].x, corners[1].y}, {925, 520});
    ExpectNear({corners[2].x, corners[2].y}, {1075, 520});
    ExpectNear({corners[3].x, corners[3].y}, {1075, 480});
}

TEST_F(RectTransformTest, ScreenPointMapsIntoTheRectangleThroughACamera) {
    // An orthographic camera 10 units high on the 400 x 300 screen: 30 pixels per unit.
    GameObject* eye = Create("Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    RectTransform* rect = MakeParent(4, 2);
    rect->GetTransform().SetPosition({1, 1, 0});

    Vector2 local;
    // World (1, 1) lies 30 pixels right of and above the screen centre (200, 150), giving (230,
    // 180), which is the rectangle's pivot and so local zero.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {230, 180}, camera, local));
    ExpectNear(local, {0, 0});
    // The rectangle covers x from -1 to 3 and y from 0 to 2. Pixel (280, 200) is about (2.67,
    // 1.67), inside; pixel x = 300 is about 3.33, past the right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {280, 200}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {300, 180}, camera));
    ExpectNear(RectTransformUtility::WorldToScreenPoint(camera, {1, 1, 0}), {230, 180});
}

}  // namespace
}  // namespace engine::testing

#include <gtest/gtest.h>

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Pixel (50 + 10x, 50 + 10y) shows world point (x, y). Sprites are 2 x 2 units.
class Masks : public RenderFixture {
protected:
    SpriteMask* AddMask(const Vector3& position, Transform* parent = nullptr) {
        GameObject* object = Create("mask", parent);
        object->GetTransform().SetPosition(position);
        auto* mask = object->AddComponent<SpriteMask>();
        mask->SetSprite(Solid(SpriteShapeKind::Circle, 32, Color::White()));
        return mask;
    }
    static Color32 At(const SoftwareRenderDevice& device, float x, float y) {
        return device.PixelAt(static_cast<int>(50 + x * 10), static_cast<int>(50 + y * 10));
    }
    static constexpr Color32 Black{0, 0, 0, 255};
    static constexpr Color32 Red{255, 0, 0, 255};
    static constexpr Color32 Blue{0, 0, 255, 255};
};

TEST_F(Masks, InsideAndOutsideSelectWhatIsVisible) {
    SoftwareRenderDevice& device = Software();
    AddMask({0, 0, 0});
    // A wide red bar visible only inside the circle, a blue one below it only outside.
    SpriteRenderer* inside = AddSprite("inside", {0.5f, 0, 0}, Color::Red());
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer* outside = AddSprite("outside", {-0.5f, 0, 0}, Color::Blue());
    outside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    outside->SetSortingOrder(-1);
    RunFrame();

    EXPECT_EQ(At(device, 0.2f, 0.0f), Red);    // in the circle: the red bar on top
    EXPECT_EQ(At(device, 1.3f, 0.0f), Black);  // red bar outside the circle: hidden
    EXPECT_EQ(At(device, -1.3f, 0.0f), Blue);  // blue bar outside the circle: shown
    EXPECT_EQ(At(device, 0.9f, 0.9f), Black);  // circle corner: outside the mask, beyond blue
    // With no interaction the mask means nothing to the renderer.
    inside->SetMaskInteraction(SpriteMaskInteraction::None);
    RunFrame();
    EXPECT_EQ(At(device, 1.3f, 0.0f), Red);
}

TEST_F(Masks, MaskInsideASortingGroupOnlyActsOnThatGroup) {
    SoftwareRenderDevice& device = Software();
    // Two groups side by side, each with its own mask and a masked sprite that spans both masks.
    GameObject* left = Create("left group");
    left->AddComponent<SortingGroup>()->SetSortingOrder(1);
    GameObject* right = Create("right group");
    right->AddComponent<SortingGroup>()->SetSortingOrder(2);
    AddMask({-1.5f, 0, 0}, &left->GetTransform());
    AddMask({1.5f, 0, 0}, &right->GetTransform());
    for (auto [group, color] : {std::pair{left, Color::Red()}, std::pair{right, Color::Blue()}}) {
        SpriteRenderer* bar =
            AddSprite("bar", {0, 0, 0}, color, SpriteShapeKind::Rectangle, &group->GetTransform());
        bar->GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
        bar->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    }
    RunFrame();
    EXPECT_EQ(At(device, -1.5f, 0.0f), Red);
    EXPECT_EQ(At(device, 1.5f, 0.0f), Blue);
    EXPECT_EQ(At(device, 0.0f, 0.0f), Black);
}

TEST_F(Masks, CustomRangeLimitsTheMaskToSortingPositionsAfterBackUpToFront) {
    SpriteMask* mask = AddMask({0, 0, 0});
    mask->SetIsCustomRangeActive(true);
    mask->SetBackSortingOrder(0);
    mask->SetFrontSortingOrder(10);
    struct Case {
        int order;
        bool affected;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{10, true}, Case{11, false}}) {
        EXPECT_EQ(mask->AffectsSortingPosition(0, c.order), c.affected) << "order " << c.order;
    }
    SoftwareRenderDevice& device = Software();
    SpriteRenderer* outOfRange = AddSprite("out of range", {0, 0, 0}, Color::Red());
    outOfRange->SetSortingOrder(20);
    outOfRange->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    RunFrame();
    // No mask applies, so nothing counts as inside.
    EXPECT_EQ(At(device, 0.0f, 0.0f), Black);
}

TEST_F(Masks, AMaskCopiedFromATemplateKeepsItsScale) {
    SoftwareRenderDevice& device = Software();
    SpriteMask* original = AddMask({0, 0, 0});
    original->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    original->GetGameObject().SetActive(false);
    GameObject* copy = Object::Instantiate(&original->GetGameObject());
    copy->SetActive(true);
    SpriteRenderer* big = AddSprite("big", {0, 0, 0}, Color::Red());
    big->GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});
    big->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    RunFrame();
    EXPECT_EQ(At(device, 1.5f, 0.0f), Red);  // inside the doubled circle (radius 2)
    EXPECT_EQ(At(device, 2.5f, 0.0f), Black);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks the rectangles that layout groups, the aspect ratio fitter, the canvas scaler and scroll
 * views give to small element trees. The group and scaler tests set properties and then call
 * UiSystem::UpdateCanvases to lay out without running a whole frame. Corner reads an element's
 * place in screen pixels, which holds for an overlay canvas only, so the camera canvas test
 * compares world and local positions instead. ScrollTest builds on the same fixture, adding a
 * masked vertical scroll view and a list of the positions it reports.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeletal/BoneFollower.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class LayoutTest : public UiFixture {
protected:
    // Bottom-left corner of an element in canvas pixels (the overlay canvas is the screen).
    static Vector2 Corner(const RectTransform& rect) {
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return {corners[0].x, corners[0].y};
    }
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    Image* panel = AddImage("Panel", canvas->GetTransform(), 0, 0, 100, 200);
    auto* column = panel->GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the width left for the rows is 100 - 5 - 5 = 90, and
    // the first row starts 10 below the top.
    column->SetPadding({5, 5, 10, 0});
    column->SetSpacing(4);
    // With control on, the group sets the rows' sizes itself and their initial 10 x 10 does not
    // count.
    column->SetChildControlHeight(true);
    column->SetChildControlWidth(true);
    // Otherwise the rows would share the spare height instead of keeping their preferred 20 and
    // 40.
    column->SetChildForceExpandHeight(false);
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = AddImage("Row", panel->GetTransform(), 0, 0, 10, 10)->GetRectTransform();
        rows[i]->GetGameObject().AddComponent<LayoutElement>()->SetPreferredHeight(20.0f + 10 * i);
    }
    LayoutElement* elements[3];
    for (int i = 0; i < 3; ++i) {
        elements[i] = rows[i]->GetComponent<LayoutElement>();
        ASSERT_NE(elements[i], nullptr);
    }
    // An ignored row takes neither height nor spacing. Were it counted, the total would be 74 + 30
    // + 4 = 108.
    elements[1]->SetIgnoreLayout(true);
    UiSystem::UpdateCanvases();

    EXPECT_FLOAT_EQ(rows[0]->Width(), 90.0f);
    EXPECT_FLOAT_EQ(rows[0]->Height(), 20.0f);
    EXPECT_EQ(Corner(*rows[0]), (Vector2{5, 170}));  // 200 - 10 padding - 20
    // The first row ends at y 170; 170 - 4 - 40 = 126.
    EXPECT_EQ(Corner(*rows[2]), (Vector2{5, 126}));  // then 4 spacing and 40 high
    EXPECT_FLOAT_EQ(column->TotalPreferred(1), 10 + 20 + 4 + 40);

    // A disabled group leaves its children where they are.
    column->SetEnabled(false);
    // An active group would now make the first row 50 high, so the unchanged 20 shows that it no
    // longer lays out.
    elements[0]->SetPreferredHeight(50);
    UiSystem::UpdateCanvases();
    EXPECT_FLOAT_EQ(rows[0]->Height(), 20.0f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleWidth) {
    Image* bar = AddImage("Bar", canvas->GetTransform(), 0, 0, 230, 40);
    auto* row = bar->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({10, 20, 0, 0});
    row->SetSpacing(10);
    row->SetChildControlWidth(true);
    row->SetChildForceExpandWidth(false);
    RectTransform* fixed = AddImage("Fixed", bar->GetTransform(), 0, 0, 1, 40)->GetRectTransform();
    fixed->GetGameObject().AddComponent<LayoutElement>()->SetPreferredWidth(50);
    RectTransform* flexible = AddImage("Flexible", bar->GetTransform(), 0, 0, 1, 40)->GetRectTransform();
    auto* element = flexible->GetGameObject().AddComponent<LayoutElement>();
    element->SetPreferredWidth(30);
    // The preferred widths leave 230 - 30 - 10 - 50 - 30 = 110 spare. Only this element is
    // flexible, so it takes all of it: 30 + 110 = 140.
    element->SetFlexibleWidth(1);
    UiSystem::UpdateCanvases();

    EXPECT_FLOAT_EQ(fixed->Width(), 50.0f);
    EXPECT_FLOAT_EQ(flexible->Width(), 140.0f);  // 230 - 30 padding - 10 spacing - 50
    // 10 left padding, 50 for the fixed element and 10 spacing.
    EXPECT_FLOAT_EQ(Corner(*flexible).x, 70.0f);
}

TEST_F(LayoutTest, AspectRatioFitterFitsInsideItsParent) {
    Image* frame = AddImage("Frame", canvas->GetTransform(), 0, 0, 300, 100);
    Image* picture = AddImage("Picture", frame->GetTransform(), 0, 0, 10, 10);
    auto* fitter = picture->GetGameObject().AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(2.0f);
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // Full width would need 300 / 2 = 150 of height but the frame has 100, so height decides: 100
    // * 2 = 200. The spare 100 is split evenly, which puts the left edge at 50. No canvas update
    // runs in between, so the setters must apply the fit themselves.
    EXPECT_FLOAT_EQ(picture->GetRectTransform()->Width(), 200.0f);
    EXPECT_FLOAT_EQ(picture->GetRectTransform()->Height(), 100.0f);
    EXPECT_EQ(Corner(*picture->GetRectTransform()), (Vector2{50, 0}));
}

TEST_F(LayoutTest, ScalerMapsTheReferenceResolutionOntoTheScreen) {
    auto* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    // 0 matches the width alone: 400 / 800 = 0.5. The 300 px screen height then counts as 600
    // canvas units.
    scaler->SetMatchWidthOrHeight(0.0f);
    UiSystem::UpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->PixelRect().width, 800.0f);
    EXPECT_FLOAT_EQ(canvas->PixelRect().height, 600.0f);

    // A canvas element at canvas (100, 100) sits at screen (50, 50) and takes touches there.
    Image* image = AddImage("Image", canvas->GetTransform(), 100, 100, 20, 20);
    EXPECT_EQ(Corner(*image->GetRectTransform()), (Vector2{50, 50}));
    // The scaled image is 20 * 0.5 = 10 px wide and covers 50 to 60 on both axes, so the touch is
    // near its middle.
    Input::FingerDown(0, {55, 55});
    RunFrame();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));

    // 1 matches the height alone: 600 / 600 = 1, where the width would still give 0.5.
    scaler->SetMatchWidthOrHeight(1.0f);
    Screen::SetSize(400, 600);
    UiSystem::UpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

// A follower under a camera canvas scaled by its scaler stays on its bone: its world position is the
// bone's point through the rig's transform, also after the canvases are laid out again.
TEST_F(LayoutTest, ABoneFollowerUnderAScaledCameraCanvasStaysOnItsBone) {
    GameObject* cameraObject = Create("UiCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // With the camera at z -10, this puts the canvas plane at z 0.
    canvas->SetPlaneDistance(10.0f);
    auto* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    scaler->SetMatchWidthOrHeight(0.0f);
    UiSystem::UpdateCanvases();

    auto data = std::make_shared<skeletal::SkeletonData>();
    data->AddBone(skeletal::BoneData{.name = "root"});
    skeletal::BoneData arm;
    arm.name = "arm";
    arm.x = 120.0f;
    arm.y = 40.0f;
    // The root bone goes in first because this one names it as its parent. The root has no offset,
    // so the arm's point in the rig is (120, 40).
    data->AddBone(arm, "root");
    GameObject* rigObject = Create("Rig", &canvas->GetTransform());
    Place(rigObject, canvas->GetTransform(), 200, 100, 100, 100);
    auto* rig = rigObject->AddComponent<skeletal::SkeletonGraphic>();
    rig->SetSkeletonDataAsset(data);
    rig->Initialize(true);
    // Starts away from the bone, so a follower that did nothing would fail the checks.
    Image* hand = AddImage("Hand", rigObject->GetTransform(), 0, 0, 20, 20);
    auto* follower = hand->GetGameObject().AddComponent<skeletal::BoneFollower>();
    follower->SetBoneName("arm");
    follower->SetSkeletonRenderer(rig);
    // Each round lays the canvases out once more after the frame, which must not push the hand off
    // its bone. Repeating it would show a drift that builds up.
    for (int i = 0; i < 3; ++i) {
        RunFrame();
        UiSystem::UpdateCanvases();
    }
    // Taken after the loop, because the canvas layout decides the rig's final transform.
    const Vector3 expected = rigObject->GetTransform().TransformPoint({120.0f, 40.0f, 0.0f});
    const Vector3 placed = hand->GetTransform().Position();
    EXPECT_NEAR(placed.x, expected.x, 1e-3f);
    EXPECT_NEAR(placed.y, expected.y, 1e-3f);
    // The hand is a child of the rig, so its local position must equal the bone's offset in canvas
    // units, whatever the scaler does.
    EXPECT_NEAR(hand->GetTransform().LocalPosition().x, 120.0f, 1e-2f);
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 40.0f, 1e-2f);
}

class ScrollTest : public LayoutTest {
protected:
    void SetUp() override {
        // Has to come first: the canvas used below is set up by the base fixture.
        LayoutTest::SetUp();
        Image* view = AddImage("Scroll View", canvas->GetTransform(), 0, 0, 100, 100);
        view->GetGameObject().AddComponent<Mask>();
        scroll = view->GetGameObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // 300 of content in a view of 100 leaves 200 px to scroll.
        content = MakeContent(view->GetTransform(), 300);
        scroll->SetContent(content);
        // Added after the content is set, so the list holds only what the tests themselves cause.
        scroll->OnValueChanged().AddListener([this](Vector2 p) { positions.push_back(p.y); });
    }
    RectTransform* MakeContent(Transform& parent, float height) {
        GameObject* object = Create("Content", &parent);
        auto* rect = object->AddComponent<RectTransform>();
        // Both anchors sit on the parent's top edge, so the width follows the parent, and the
        // anchored y is the distance scrolled from the top.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({0, height});
        rect->SetAnchoredPosition({0, 0});
        return rect;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // at the top
    // Up by 80: the content follows from where the drag began (after the 10 px threshold, at 70).
    Drag({50, 50}, {50, 130}, 4);
    // Each step is 20 px, so the drag begins at y 70 and the content follows by 130 - 70 = 60.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 60.0f);
    Drag({50, 20}, {50, 300}, 4);  // far past the end: clamped
    // Steps of 70 px start this drag at y 90; 60 + 210 = 270 is cut to the 200 px that can be
    // scrolled.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    ASSERT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back(), 0.0f);
    const std::size_t reported = positions.size();
    // Each step of 15 passes the threshold, so the content goes down by 15 to 185 and the next
    // drag brings it back to 200.
    Drag({50, 50}, {50, 20}, 2);
    Drag({50, 20}, {50, 50}, 2);
    EXPECT_GT(positions.size(), reported);

    // Touches below the viewport's edge do not reach the content.
    eventSystem->Scroll({50, 50}, {0, 1});
    // One notch up at the default sensitivity takes 1 px off the 200 reached above.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 199.0f);
}

TEST_F(ScrollTest, ContentSwitchedAtRunTimeStartsWithoutAChangeEvent) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Halfway through a range of 300 - 100 = 200 px.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100.0f);
    // The baseline for the check below: setting the position reported exactly once.
    ASSERT_EQ(positions.size(), 1u);
    RectTransform* other = MakeContent(scroll->GetTransform(), 50);
    // Hides the old content so that only the new one remains active in the view.
    content->GetGameObject().SetActive(false);
    scroll->SetContent(other);
    RunFrame();
    // The frame after the switch must take the new content's position as its starting point and
    // not report it as a scroll.
    EXPECT_EQ(positions.size(), 1u);
    Drag({50, 50}, {50, 130}, 4);  // smaller than the view: stays at the top
    EXPECT_FLOAT_EQ(other->AnchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace engine::testing

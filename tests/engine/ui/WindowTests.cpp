/*
 * Draws small canvases through a real window and checks the pixels that come out. The fixture's
 * helpers create elements and lay them out from the bottom-left corner of their parent. A test
 * builds its scene, runs a few frames so that the canvas gets drawn, saves a screenshot to a
 * temporary folder and decodes it. The result is then compared with a stored picture, or sampled
 * at chosen points through RedAt. The pointer test also feeds finger input between frames, so its
 * screenshots follow the button's state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteShape.h"
#include "engine/render_sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace engine::testing {
namespace {

// The picture BuildCanvas is expected to give. A visible change to that canvas needs this image
// changed with it.
constexpr const char* ReferencePath = "tests/engine/ui/data/canvas_reference.png";

// A canvas drawn through OpenGL in a real window on a private X server.
class UiWindow : public TobbleTestSupport::WindowFixture<SceneFixture, 240, 320> {
protected:
    // Both anchors and the pivot sit at the bottom-left corner, so x and y are offsets from the
    // parent's bottom-left and w and h are the plain size. A button placed at (10, 230) with size
    // 120 by 40 covers x 10 to 130 and y 230 to 270. The element must already have a
    // RectTransform, because the lookup is used without a null test.
    static RectTransform* Place(Component& element, Transform& parent, float x, float y, float w, float h) {
        element.GetTransform().SetParent(&parent, false);
        auto* rect = element.GetComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({x, y});
        return rect;
    }
    // The component is added before Place runs, since Place looks up the RectTransform and nothing
    // here adds one by hand.
    static Image* AddImage(const char* name, Transform& parent, float x, float y, float w, float h,
                           Color color) {
        auto* image = Create(name)->AddComponent<Image>();
        image->SetColor(color);
        Place(*image, parent, x, y, w, h);
        return image;
    }
    // Size 16 and white are fixed here; a caller that needs another look changes the returned
    // text, as the dropdown label does.
    static Text* AddText(const char* name, Transform& parent, float x, float y, float w, float h,
                         const std::string& value, TextAnchor anchor = TextAnchor::MiddleCenter) {
        auto* text = Create(name)->AddComponent<Text>();
        text->SetText(value);
        text->SetFontSize(16);
        text->SetColor(Color::White());
        text->SetAlignment(anchor);
        Place(*text, parent, x, y, w, h);
        return text;
    }

    // A title, a button, a round image, a scroll view with a list, and a dropdown.
    static void BuildCanvas() {
        GameObject* eye = Create("Main Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        // This colour shows wherever no element covers the window, so it is part of the reference
        // picture.
        eye->AddComponent<Camera>()->SetBackgroundColor(Color(0.12f, 0.12f, 0.16f, 1.0f));
        GameObject* root = Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        Transform& canvas = root->GetTransform();

        AddText("Title", canvas, 10, 280, 220, 30, "Tobble shop", TextAnchor::MiddleLeft);
        Image* button = AddImage("Button", canvas, 10, 230, 120, 40, Color(0.2f, 0.6f, 0.3f, 1.0f));
        button->GetGameObject().AddComponent<Button>();
        AddText("Caption", button->GetTransform(), 0, 0, 120, 40, "Buy 100");

        SpriteShape shape;
        shape.kind = SpriteShapeKind::Circle;
        // The circle is rasterised at 64 pixels and shown at 56, so the picture also covers a
        // scaled sprite. The image itself stays white to leave the sprite's own colour unchanged.
        shape.width = shape.height = 64;
        shape.color = Color(1.0f, 0.8f, 0.2f, 1.0f);
        Image* coin = AddImage("Coin", canvas, 160, 222, 56, 56, Color::White());
        coin->SetSprite(shape.Rasterise());

        Image* view = AddImage("Scroll View", canvas, 10, 70, 220, 140, Color(0.25f, 0.25f, 0.3f, 1.0f));
        view->GetGameObject().AddComponent<Mask>();
        auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
        auto* content = Create("Content")->AddComponent<RectTransform>();
        content->GetTransform().SetParent(&view->GetTransform(), false);
        // The anchors span the top edge of the view, so a width delta of 0 means the full 220 of
        // the view, while the height is 250 as given. With the pivot at the top-left, a positive y
        // moves the content up.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 250});
        content->SetAnchoredPosition({0, 30});  // scrolled a little: the first row is cut by the mask
        auto* list = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        list->SetSpacing(6);
        // With 6 of padding and the content raised by 30, the first row starts 24 above the top of
        // the view.
        list->SetPadding({6, 6, 6, 6});
        list->SetChildControlWidth(true);
        list->SetChildForceExpandHeight(false);
        for (int i = 0; i < 5; ++i) {
            const Color shade = i % 2 == 0 ? Color(0.8f, 0.3f, 0.3f, 1.0f) : Color(0.3f, 0.4f, 0.8f, 1.0f);
            // The list controls the width, so the 10 given here is replaced by 220 less 12 of
            // padding, which is 208. The label, from 8 to 198, fits inside that.
            Image* row = AddImage("Row", content->GetTransform(), 0, 0, 10, 40, shade);
            AddText("Label", row->GetTransform(), 8, 0, 190, 40, "Weapon " + std::to_string(i + 1),
                    TextAnchor::MiddleLeft);
        }
        scroll->SetHorizontal(false);
        // Unrestricted movement does not pull the content back to the view's bounds, so the offset
        // of 30 set above stays as it is while frames run.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        scroll->SetContent(content);

        Image* box = AddImage("Dropdown", canvas, 10, 15, 220, 40, Color(0.9f, 0.9f, 0.9f, 1.0f));
        auto* dropdown = box->GetGameObject().AddComponent<Dropdown>();
        Text* label = AddText("Label", box->GetTransform(), 10, 0, 180, 40, "", TextAnchor::MiddleLeft);
        label->SetColor(Color::Black());
        Image* arrow = AddImage("Arrow", box->GetTransform(), 192, 12, 16, 16, Color(0.2f, 0.2f, 0.2f, 1.0f));
        (void)arrow;
        dropdown->SetCaptionText(label);
        // The options go in before the value is set, so that index 1 refers to an existing entry,
        // "Rocket". The caption label was created empty and gets its text from the dropdown.
        dropdown->AddOptions(std::vector<std::string>{"Hammer", "Rocket", "Anvil"});
        dropdown->SetValueWithoutNotify(1);
    }
};

TEST_F(UiWindow, CanvasMatchesTheReferenceScreenshot) {
    BuildCanvas();
    RunFrames(3);
    TobbleTestSupport::TempFolder folder("tobble-canvas");
    const std::string shot = folder / "canvas.png";
    ASSERT_TRUE(RenderSystem::SaveScreenshot(shot));
    DecodedImage actual;
    ASSERT_TRUE(ImageCodec::ReadPng(shot, actual));
    // A wrong size stops the test here, so a failed comparison below is about the content of the
    // picture.
    ASSERT_EQ(actual.width, 240);
    ASSERT_EQ(actual.height, 320);
    // Glyph edges may differ by a rounding step between rasterisers; the comparison allows that.
    EXPECT_TRUE(TobbleTestSupport::MatchesGoldenImage(shot, ReferencePath));
}

// What the sprite program draws, read back from the window: the red channel of the canvas pixel.
int RedAt(const DecodedImage& image, int x, int y) {
    // Pixels are stored row by row, so (30, 120) in a 240-wide image is index 120 * 240 + 30 =
    // 28830. There is no range check; the point must lie inside the image. The tests pass canvas
    // positions straight in, without flipping y.
    return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x].r;
}

// A material's "_AlphaMultiplier" brightens what the sprite program draws; a material without it,
// or one that never sets it, draws as no material does, even right after a brightened draw.
TEST_F(UiWindow, TheAlphaMultiplierOfAMaterialBrightensTheSpriteProgram) {
    GameObject* eye = Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
    GameObject* root = Create("Canvas");
    root->AddComponent<Canvas>();
    Transform& canvas = root->GetTransform();
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    // The two shaders differ in whether they declare the multiplier. They are registered before
    // any material is created from their names.
    Shader::Register("Tests/Brightened", {{"_Color", ShaderPropertyType::Color},
                                          {"_AlphaMultiplier", ShaderPropertyType::Float}});
    Shader::Register("Tests/Plain", {{"_Color", ShaderPropertyType::Color}});
    // The order of these four images matters: "Plain" and "Unset" follow "Bright", so a multiplier
    // left over from its draw would show in them. They stand 50 apart, and the samples at x 30,
    // 80, 130 and 180 hit their centres.
    AddImage("None", canvas, 10, 100, 40, 40, grey);
    auto bright = Material::Create("Tests/Brightened");
    bright->SetFloat("_AlphaMultiplier", 1.6f);
    AddImage("Bright", canvas, 60, 100, 40, 40, grey)->SetMaterial(bright);
    AddImage("Plain", canvas, 110, 100, 40, 40, grey)->SetMaterial(Material::Create("Tests/Plain"));
    AddImage("Unset", canvas, 160, 100, 40, 40, grey)->SetMaterial(Material::Create("Tests/Brightened"));
    RunFrames(3);
    TobbleTestSupport::TempFolder folder("tobble-multiplier");
    const std::string shot = folder / "multiplier.png";
    ASSERT_TRUE(RenderSystem::SaveScreenshot(shot));
    DecodedImage image;
    ASSERT_TRUE(ImageCodec::ReadPng(shot, image));
    // Grey 0.5 is 127.5 of 255, read as 128. Multiplied by 1.6 it becomes 0.8, which is 204.
    EXPECT_NEAR(RedAt(image, 30, 120), 128, 2);
    EXPECT_NEAR(RedAt(image, 80, 120), 204, 3);
    EXPECT_NEAR(RedAt(image, 130, 120), 128, 2) << "reset after the brightened draw";
    EXPECT_NEAR(RedAt(image, 180, 120), 128, 2) << "an unset multiplier is neutral";
}

// A held finger on a colour-tint button draws the button in its pressed colour; lifting it draws the
// normal colour again.
TEST_F(UiWindow, APressedButtonsTintReachesTheProgram) {
    GameObject* eye = Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
    // The touch reaches the button through the event system and the canvas's raycaster, so this
    // scene needs both, unlike the multiplier test.
    Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    Image* face = AddImage("Button", root->GetTransform(), 40, 100, 120, 60, Color::White());
    face->SetRaycastTarget(true);
    auto* button = face->GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(Selectable::Transition::ColorTint);
    // This is a copy; the changes take effect through SetColors. A fade of zero makes the tint
    // jump at once, so a few frames are enough to see the final colour.
    ColorBlock colors = button->Colors();
    colors.pressedColor = Color(0.25f, 0.5f, 1.0f, 1.0f);
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    TobbleTestSupport::TempFolder folder("tobble-tint");
    // The lambda returns a value, which rules out the ASSERT macros. If decoding leaves no pixels
    // it gives -1, which fails the comparison instead of reading outside the array. The point
    // (100, 130) is the centre of the button, and also where the finger goes down.
    const auto red = [&](const std::string& name) {
        const std::string shot = folder / name;
        EXPECT_TRUE(RenderSystem::SaveScreenshot(shot));
        DecodedImage image;
        EXPECT_TRUE(ImageCodec::ReadPng(shot, image));
        return image.pixels.empty() ? -1 : RedAt(image, 100, 130);
    };
    RunFrames(2);
    EXPECT_NEAR(red("normal.png"), 255, 2);
    Input::FingerDown(0, {100, 130});
    RunFrames(3);
    // The tint is checked on the component before the pixels, which separates a press that never
    // arrived from a tint that was not drawn. In the screenshot 0.25 becomes 63.75, read as 64.
    EXPECT_NEAR(face->TintColor().r, 0.25f, 1e-3f) << "the button took the press";
    EXPECT_NEAR(red("pressed.png"), 64, 3);
    Input::FingerUp(0, {100, 130});
    RunFrames(3);
    EXPECT_NEAR(red("released.png"), 255, 2);
}

}  // namespace
}  // namespace engine::testing

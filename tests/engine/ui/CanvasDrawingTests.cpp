/*
 * Renders whole frames on the CPU and reads single pixels back to check what the UI draws, clips,
 * fades and fills. Each test places elements under the fixture's canvas, runs a frame and only
 * then samples the screen, whose y axis points up from the bottom-left corner. The camera clears
 * to black, so an opaque black pixel means that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/GradientColorKey.h"
#include "engine/render/Material.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIGradient.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Canvases drawn by the CPU rasteriser: what shows where on the 400 x 300 screen.
class CanvasDrawingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto device = std::make_unique<SoftwareRenderDevice>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        software = device.get();
        RenderSystem::SetDevice(std::move(device));
        GameObject* eye = Create("Main Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::Black());
    }
    Color32 At(int x, int y) const { return software->PixelAt(x, y); }

    // Not owned: the render system holds the device, and this pointer is good only while that
    // device lives.
    SoftwareRenderDevice* software = nullptr;
};

TEST_F(CanvasDrawingTest, OverlayDrawsImagesInHierarchyOrderOverTheScene) {
    SpriteShape shape;
    shape.width = shape.height = 40;
    shape.color = Color::Blue();
    shape.pixelsPerUnit = 10;  // 4 units: 120 px around the screen centre
    Create("Sprite")->AddComponent<SpriteRenderer>()->SetSprite(shape.Rasterise());
    AddImage("Red", canvas->GetTransform(), 180, 130, 40, 40)->SetColor(Color::Red());
    AddImage("Green", canvas->GetTransform(), 200, 130, 40, 40)->SetColor(Color::Green());
    RunFrame();

    // Red spans x 180 to 220 and Green 200 to 240, so 190 and 230 each hit one image and 210 hits
    // the overlap.
    EXPECT_EQ(At(190, 150), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(230, 150), Color32(0, 255, 0, 255));  // the later sibling on top
    EXPECT_EQ(At(210, 150), Color32(0, 255, 0, 255));
    // The sprite covers y 90 to 210 and the images start at y 130, so this point is in the sprite
    // but below both of them.
    EXPECT_EQ(At(200, 100).b, 255);  // the scene sprite shows around the UI
    EXPECT_EQ(At(10, 10), Color32(0, 0, 0, 255));
}

TEST_F(CanvasDrawingTest, AnImageWithoutASpriteDrawsItsMaterialsMainTexture) {
    auto picture = Texture2D::Create(2, 2);
    // All four texels are alike, so the sampled colour is the same wherever the quad is read.
    const std::vector<Color32> teal(4, Color32(0, 128, 128, 255));
    picture->SetPixels32(teal);
    picture->Apply();
    auto material = Material::Create();
    material->SetTexture("_MainTex", picture);
    Image* card = AddImage("Card", canvas->GetTransform(), 200, 150, 60, 60);
    card->SetMaterial(material);
    EXPECT_EQ(card->MainTexture(), picture.get());
    Image* plain = AddImage("Plain", canvas->GetTransform(), 100, 150, 40, 40);
    plain->SetColor(Color::Red());
    EXPECT_EQ(plain->MainTexture(), nullptr);
    RunFrame();

    EXPECT_EQ(At(200, 150), Color32(0, 128, 128, 255));
    EXPECT_EQ(At(100, 150), Color32(255, 0, 0, 255));
}

TEST_F(CanvasDrawingTest, MasksClipAndCanvasGroupsFadeOrHide) {
    Image* window = AddImage("Window", canvas->GetTransform(), 100, 100, 50, 50);
    // The window's own quad is not drawn, but it still clips its children.
    window->GetGameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Starts 20 px left of the window and covers x 80 to 280; only the window's x 100 to 150 may
    // show.
    AddImage("Content", window->GetTransform(), -20, 0, 200, 50)->SetColor(Color::Red());
    Image* faded = AddImage("Faded", canvas->GetTransform(), 300, 100, 40, 40);
    auto* group = faded->GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    RunFrame();

    EXPECT_EQ(At(110, 120), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(160, 120), Color32(0, 0, 0, 255));  // clipped on the right
    EXPECT_EQ(At(95, 120), Color32(0, 0, 0, 255));   // and on the left
    // White at half alpha over black gives 255 * 0.5 = 127.5, hence the tolerance.
    EXPECT_NEAR(At(330, 110).r, 128, 2);             // off the diagonal both triangles share

    group->SetAlpha(0.0f);
    RunFrame();
    EXPECT_EQ(At(330, 110), Color32(0, 0, 0, 255));
}

TEST_F(CanvasDrawingTest, FilledImagesAndGradientsShapeTheQuad) {
    Image* bar = AddImage("Bar", canvas->GetTransform(), 0, 0, 100, 20);
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of 100 px fills x 0 to 25, so x 10 is white and x 40 stays black.
    bar->SetFillAmount(0.25f);
    Image* ring = AddImage("Ring", canvas->GetTransform(), 200, 0, 100, 100);
    ring->SetType(Image::Type::Filled);
    ring->SetFillAmount(0.5f);  // radial from the bottom, clockwise: the left half
    Image* sky = AddImage("Sky", canvas->GetTransform(), 0, 200, 100, 100);
    Gradient gradient;
    gradient.SetKeys({GradientColorKey(Color::Red(), 0.0f), GradientColorKey(Color::Blue(), 1.0f)},
                     {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)});
    sky->GetGameObject().AddComponent<UIGradient>()->SetGradient(gradient);
    RunFrame();

    EXPECT_EQ(At(10, 10), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(40, 10), Color32(0, 0, 0, 255));
    // The ring's middle is at x 250: x 220 lies in the filled half, x 280 in the empty one.
    EXPECT_EQ(At(220, 50), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(280, 50), Color32(0, 0, 0, 255));
    // Row 202 is about 2.5% of the way up, which leaves red near 249; row 297 is as close to the
    // blue end.
    EXPECT_GT(At(50, 202).r, 240);  // red at the bottom, blue at the top
    EXPECT_GT(At(50, 297).b, 240);
}

TEST_F(CanvasDrawingTest, DebugOverlayDrawsLabelledBoxesFromTheTopLeft) {
    // The callback draws during the frame, so the commands are inspected only after RunFrame.
    DebugGui::OnGui().Add([] { DebugGui::Box({10, 10, 100, 30}, "FPS 60", Color::Blue()); });
    RunFrame();
    ASSERT_EQ(DebugGui::Commands().size(), 1u);
    EXPECT_EQ(DebugGui::Commands()[0].text, "FPS 60");
    EXPECT_EQ(At(12, 300 - 12).b, 255);  // 10 px from the top-left corner
    EXPECT_EQ(At(12, 100), Color32(0, 0, 0, 255));
    // The label is drawn in white somewhere inside the box.
    bool white = false;
    // The box's y 10 to 40 from the top is y 260 to 290 from the bottom. Its blue fill has no red
    // or green, so a pixel high in both must come from the label.
    for (int x = 10; x < 110 && !white; ++x) {
        for (int y = 260; y < 290 && !white; ++y) {
            white = At(x, y).r > 200 && At(x, y).g > 200;
        }
    }
    EXPECT_TRUE(white);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
}

}  // namespace
}  // namespace engine::testing

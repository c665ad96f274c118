/*
 * Checks the rasterised rounded sprite, the way an image cuts it into quads, and the colour tint a
 * button puts on its image. The slicing tests build a mesh, turn its vertices back into rectangles
 * with Quads and check their number and sizes. The tint test runs frames of a fixed length, so the
 * progress of a fade can be worked out from the frame count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteShape.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMesh.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class SlicedImageTest : public UiFixture {
protected:
    static std::shared_ptr<Sprite> RoundedPanel() {
        SpriteShape shape;
        shape.kind = SpriteShapeKind::RoundedRectangle;
        shape.width = 64;
        shape.height = 64;
        shape.cornerRadius = 16.0f;
        return shape.Rasterise();
    }
    // Pixels are stored row by row, so the index is y * width + x. The coordinates are not
    // range-checked; callers must stay inside the texture.
    static int Alpha(const Texture2D& texture, int x, int y) {
        return texture.GetPixels32()[static_cast<std::size_t>(y) * texture.Width() + x].a;
    }
    // The x and y extents of each quad of the mesh (four vertices per quad, as AddQuad writes them).
    static std::vector<Rect> Quads(const UiMesh& mesh) {
        std::vector<Rect> quads;
        // Each group of four is reduced to its bounding box, so the order of the vertices within a
        // quad does not matter. The i + 3 bound leaves out an incomplete last group, and an empty
        // mesh gives no quads.
        for (std::size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (std::size_t k = i; k < i + 4; ++k) {
                x0 = std::min(x0, mesh.vertices[k].position.x);
                y0 = std::min(y0, mesh.vertices[k].position.y);
                x1 = std::max(x1, mesh.vertices[k].position.x);
                y1 = std::max(y1, mesh.vertices[k].position.y);
            }
            quads.emplace_back(x0, y0, x1 - x0, y1 - y0);
        }
        return quads;
    }
};

TEST_F(SlicedImageTest, ARoundedRectangleHasClearCornersAndASliceBorderOfItsRadius) {
    const auto sprite = RoundedPanel();
    // The border is one pixel more than the 16-pixel radius.
    EXPECT_EQ(sprite->Border(), Vector4(17.0f, 17.0f, 17.0f, 17.0f));
    const Texture2D& texture = *sprite->GetTexture();
    EXPECT_EQ(Alpha(texture, 0, 0), 0) << "corner";
    // With the arc centred 16 pixels in from both edges, the middle of pixel (3, 3) is 12.5 *
    // 1.41, about 17.7, away and so outside the radius. Pixel (8, 8) is about 10.6 away, well
    // inside.
    EXPECT_EQ(Alpha(texture, 3, 3), 0) << "inside the corner's square, outside its arc";
    EXPECT_EQ(Alpha(texture, 32, 32), 255) << "middle";
    EXPECT_EQ(Alpha(texture, 1, 32), 255) << "straight edge";
    EXPECT_GT(Alpha(texture, 8, 8), 200) << "on the arc's inner side";
}

TEST_F(SlicedImageTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
    Image* image = AddImage("Panel", canvas->GetTransform(), 0, 0, 300, 100);
    image->SetSprite(RoundedPanel());
    image->SetType(Image::Type::Sliced);
    UiMesh mesh;
    image->BuildMesh(mesh);
    auto quads = Quads(mesh);
    // Four corners, four edges and a middle. This check is fatal because the code below indexes
    // into the list.
    ASSERT_EQ(quads.size(), 9u);
    float area = 0.0f;
    for (const Rect& quad : quads) {
        area += quad.width * quad.height;
    }
    // The pieces must add up to the whole panel: corners 4 * 17 * 17 = 1156, edges 9044 and 2244,
    // middle 266 * 66 = 17556, together 30000. A gap or an overlap on its own would change the
    // sum.
    EXPECT_NEAR(area, 300.0f * 100.0f, 1.0f);
    EXPECT_NEAR(quads.front().width, 17.0f, 0.01f) << "the corner at the border's size";
    EXPECT_NEAR(quads.front().height, 17.0f, 0.01f);
    // Index 4 is the centre of the 3 x 3 grid whether the quads are written by rows or by columns.
    EXPECT_NEAR(quads[4].width, 300.0f - 34.0f, 0.01f) << "the middle stretched";
    // The corner shows the whole corner of the sprite: uv from its edge to the border.
    EXPECT_NEAR(mesh.vertices[2].uv.x - mesh.vertices[0].uv.x, 17.0f / 64.0f, 1e-4f);

    // Smaller than both borders: the borders shrink in proportion, nothing overlaps.
    Image* small = AddImage("Small", canvas->GetTransform(), 0, 0, 20, 20);
    small->SetSprite(RoundedPanel());
    small->SetType(Image::Type::Sliced);
    // Two borders need 34 units but only 20 exist, so each shrinks to 17 * 20 / 34 = 10. The edges
    // and the middle are left with no size and are dropped. The mesh is reused, so the count also
    // shows that BuildMesh replaces the earlier contents.
    small->BuildMesh(mesh);
    quads = Quads(mesh);
    ASSERT_EQ(quads.size(), 4u) << "only the corners are left";
    for (const Rect& quad : quads) {
        EXPECT_NEAR(quad.width, 10.0f, 0.01f);
    }

    // Simple images and sliced ones without a border stay one quad.
    image->SetType(Image::Type::Simple);
    image->BuildMesh(mesh);
    EXPECT_EQ(Quads(mesh).size(), 1u);
}

TEST_F(SlicedImageTest, AColourTintFollowsTheButtonsStateWithAFade) {
    Button* button = AddElement<Button>("Button", canvas->GetTransform(), 100, 100, 100, 60);
    Image* image = button->GetGameObject().AddComponent<Image>();
    button->SetTargetGraphic(image);
    button->SetTransition(Selectable::Transition::ColorTint);
    ColorBlock colors;
    colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    colors.pressedColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    RunFrame(0.02);
    EXPECT_EQ(image->TintColor(), Color::White()) << "normal, at once on the first frame";

    button->SetInteractable(false);
    RunFrames(3, 0.02);  // 0.06 s into the fade (it starts in the first of these frames)
    // After 0.06 of 0.1 s the tint is 60% of the way from 1 to 0.5, which is 0.7. One frame moves
    // it by 0.1, so the 0.03 tolerance would catch a fade that is a frame early or late.
    EXPECT_NEAR(image->TintColor().r, 1.0f - 0.5f * 0.6f, 0.03f);
    // The total is now 0.16 s, past the fade's end, so the colour can be compared exactly.
    RunFrames(5, 0.02);
    EXPECT_EQ(image->TintColor(), colors.disabledColor);
    UiMesh mesh;
    image->BuildMesh(mesh);
    EXPECT_EQ(mesh.vertices.front().color, Color32(Color(0.5f, 0.5f, 0.5f, 0.5f)))
        << "the tint reaches the vertices";

    button->SetInteractable(true);
    // The point is the middle of the button, which covers 100 to 200 by 100 to 160. Ten frames
    // make 0.2 s, twice the fade time, so each new state has settled before it is checked.
    Input::FingerDown(0, {150, 130});
    RunFrames(10, 0.02);
    EXPECT_EQ(image->TintColor(), colors.pressedColor);
    Input::FingerUp(0, {150, 130});
    RunFrames(10, 0.02);
    EXPECT_EQ(image->TintColor(), Color::White());
}

}  // namespace
}  // namespace engine::testing

#include <memory>
#include <string>

#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace TobbleTests {
namespace {

// The fixture arena in a real window on a private X server: after 3 s the character stands, so the
// head's pixels lie above the body's.
class TobbleWindowTest : public TobbleTestSupport::WindowFixture<TobbleFixture> {};

// Mean row of the pixels near a colour (decoded rows count up from the bottom), or -1 without any.
double MeanRow(const engine::DecodedImage& image, const engine::Color& color) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const engine::Color32 pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            auto near = [](std::uint8_t value, float expected) {
                return std::abs(value - expected * 255.0f) <= 6.0f;
            };
            if (near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b)) {
                sum += y;
                ++count;
            }
        }
    }
    return count > 20 ? sum / count : -1.0;
}

TEST_F(TobbleWindowTest, AfterThreeSecondsTheCharacterStandsWithItsHeadAboveItsBody) {
    auto* camera = TobbleTestSupport::AddMainCamera(1.5f * L);
    camera->GetTransform().SetPosition(engine::Vector3(0.0f, 1.0f * L, -10.0f));
    Spawn({0.0f, 0.3f * L});
    RunFrames(150);

    engine::DecodedImage image;
    ASSERT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_character", image));
    // The shape colours of content/Resources/Sprites/Character: Head and Body.
    const double head = MeanRow(image, engine::Color(0.98f, 0.80f, 0.30f, 1.0f));
    const double body = MeanRow(image, engine::Color(0.20f, 0.45f, 0.85f, 1.0f));
    ASSERT_GE(head, 0.0) << "no head on screen";
    ASSERT_GE(body, 0.0) << "no body on screen";
    EXPECT_GT(head, body + 20.0) << "head row " << head << ", body row " << body;
}

}  // namespace
}  // namespace TobbleTests

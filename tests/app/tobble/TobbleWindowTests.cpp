#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/Builders/Startup/StartupContent.h"
#include "engine/render/ImageCodec.h"
#include "tests/app/tobble/GameRunFixture.h"
#include "tests/engine/render/XvfbDisplay.h"

namespace TobbleWindowTests {
namespace {

// Runs the game in a window on a private X server for 30 frames in fresh data folders and reads
// back the last frame: the start-up has finished by then, so the loading screen is gone and the
// main camera's view of the game scene, the arena, fills the window.
class TobbleWindowTest : public TobbleAppTests::GameRunFixture {
protected:
    TobbleWindowTest() : GameRunFixture("tobble-window", TOBBLE_EXECUTABLE) {}
};

bool Near(const engine::Color32& pixel, const engine::Color& color) {
    auto close = [](std::uint8_t value, float expected) {
        return std::abs(value - expected * 255.0f) <= 3.0f;
    };
    return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

TEST_F(TobbleWindowTest, ThirtyFramesShowTheGameSceneWithTheLoadingScreenGone) {
    engine::testing::XvfbDisplay display;
    if (!display.Ok()) {
        GTEST_SKIP() << "Xvfb is not available";
    }
    const std::string screenshot = (folder / "frame.png").string();
    ASSERT_EQ(RunGame(screenshot, 30), 0);
    engine::DecodedImage image;
    ASSERT_TRUE(engine::ImageCodec::ReadPng(screenshot, image));
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);

    const engine::Color background = Content::StartupContent::BackgroundColor();
    const engine::Color loading = Content::StartupContent::LoadingScreenColor();
    // The centre (where the splash was), the corners and the edges' middles.
    const int w = image.width;
    const int h = image.height;
    const std::pair<int, int> probes[] = {{w / 2, h / 2}, {2, 2},         {w - 3, 2}, {2, h - 3},
                                          {w - 3, h - 3}, {w / 2, h - 3}, {w / 2, 2}, {w / 4, h / 3}};
    for (const auto& [x, y] : probes) {
        const engine::Color32 pixel = image.pixels[static_cast<std::size_t>(y * w + x)];
        // The arena (background, walls, floor) covers the camera's clear colour everywhere.
        EXPECT_FALSE(Near(pixel, background)) << "the empty stage shows at " << x << "," << y;
        EXPECT_FALSE(Near(pixel, loading)) << "the loading screen is still up at " << x << "," << y;
    }
}

}  // namespace
}  // namespace TobbleWindowTests

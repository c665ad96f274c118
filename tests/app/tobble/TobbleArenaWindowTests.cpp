#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/Builders/Results/ResultContent.h"
#include "content/Builders/Startup/StartupContent.h"
#include "engine/render/ImageCodec.h"
#include "tests/app/tobble/GameRunFixture.h"
#include "tests/engine/render/XvfbDisplay.h"

namespace TobbleArenaWindowTests {
namespace {

// Runs the game in a window on a private X server for 300 frames (five seconds) in fresh data
// folders, and reads back the last frame.
class TobbleArenaWindowTest : public TobbleAppTests::GameRunFixture {
protected:
    TobbleArenaWindowTest() : GameRunFixture("tobble-arena-window", TOBBLE_EXECUTABLE) {}
};

bool Near(const engine::Color32& pixel, const engine::Color& color, float tolerance = 4.0f) {
    auto close = [tolerance](std::uint8_t value, float expected) {
        return std::abs(value - expected * 255.0f) <= tolerance;
    };
    return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

// A fresh profile is a first launch: the introduction lies over the arena and waits for the player's
// taps (the arena and the character under it are checked by the in-process window suites, which tap
// through the launch). The window is wholly drawn: nowhere does the empty stage show, and the
// introduction's backdrop is seen at the top and bottom of the window.
TEST_F(TobbleArenaWindowTest, TheFirstLaunchFillsTheWindowWithTheIntroduction) {
    engine::testing::XvfbDisplay display;
    if (!display.Ok()) {
        GTEST_SKIP() << "Xvfb is not available";
    }
    const std::string screenshot = (folder / "frame.png").string();
    ASSERT_EQ(RunGame(screenshot, 300), 0);
    engine::DecodedImage image;
    ASSERT_TRUE(engine::ImageCodec::ReadPng(screenshot, image));
    const int w = image.width;
    const int h = image.height;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // y counts down from the top row (the decoded image holds the bottom row first).
    auto at = [&](int x, int y) { return image.pixels[static_cast<std::size_t>((h - 1 - y) * w + x)]; };

    const engine::Color clear = Content::StartupContent::BackgroundColor();
    for (int y = 1; y < h; y += h / 16) {
        for (int x = 1; x < w; x += w / 16) {
            ASSERT_FALSE(Near(at(x, y), clear)) << "the empty stage shows at " << x << "," << y;
        }
    }
    const engine::Color backdrop = Content::ResultContent::FirstStartBackdropColor();
    for (int x : {2, w / 2, w - 3}) {
        EXPECT_TRUE(Near(at(x, 2), backdrop)) << "no introduction at the top, column " << x;
        EXPECT_TRUE(Near(at(x, h - 3), backdrop)) << "no introduction at the bottom, column " << x;
    }
}

}  // namespace
}  // namespace TobbleArenaWindowTests

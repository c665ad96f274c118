#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Builders/Results/ResultContent.h"
#include "content/Builders/Startup/StartupContent.h"
#include "engine/render/ImageCodec.h"
#include "tests/engine/render/XvfbDisplay.h"

extern char** environ;

namespace TobbleArenaWindowTests {
namespace {

// Runs the game in a window on a private X server for 300 frames (five seconds) in fresh data
// folders, and reads back the last frame.
class TobbleArenaWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tobble-arena-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    int RunGame(const std::string& screenshot) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (!text.starts_with("XDG_DATA_HOME=") && !text.starts_with("XDG_CACHE_HOME=") &&
                !text.starts_with("SDL_AUDIODRIVER=") && !text.starts_with("ASAN_OPTIONS=")) {
                environment.push_back(text);
            }
        }
        // As in the window suite: the display libraries keep allocations until exit on purpose.
        const char* asanOptions = std::getenv("ASAN_OPTIONS");
        environment.push_back(std::string("ASAN_OPTIONS=") + (asanOptions != nullptr ? asanOptions : "") +
                              (asanOptions != nullptr && *asanOptions != '\0' ? ":" : "") + "detect_leaks=0");
        environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
        environment.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
        environment.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& text : environment) {
            envp.push_back(text.data());
        }
        envp.push_back(nullptr);
        const char* argv[] = {TOBBLE_EXECUTABLE, "--frames",         "300",
                              "--screenshot",    screenshot.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, TOBBLE_EXECUTABLE, nullptr, nullptr, const_cast<char* const*>(argv),
                        envp.data()) != 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path folder;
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
    ASSERT_EQ(RunGame(screenshot), 0);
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

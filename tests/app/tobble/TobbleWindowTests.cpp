#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Builders/Startup/StartupContent.h"
#include "engine/render/ImageCodec.h"
#include "tests/engine/render/XvfbDisplay.h"

extern char** environ;

namespace TobbleWindowTests {
namespace {

// Runs the game in a window on a private X server for 30 frames in fresh data folders and reads
// back the last frame: the start-up has finished by then, so the loading screen is gone and the
// main camera's view of the game scene, the arena, fills the window.
class TobbleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tobble-window-" + std::to_string(getpid()));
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
        // SDL's D-Bus set-up and Mesa's driver keep allocations until exit on purpose (see the
        // engine's window tests); in a sanitizer build the game's leak report would only list those.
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
        const char* argv[] = {TOBBLE_EXECUTABLE, "--frames",         "30",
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
    ASSERT_EQ(RunGame(screenshot), 0);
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

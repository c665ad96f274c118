#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Builders/Arenas/ArenaContent.h"
#include "content/Builders/Startup/StartupContent.h"
#include "engine/base/Json.h"
#include "engine/render/ImageCodec.h"
#include "tests/engine/render/XvfbDisplay.h"

extern char** environ;

namespace TobbleArenaWindowTests {
namespace {

// Runs the game in a window on a private X server for 300 frames (five seconds: the character has
// been shown and has settled) in fresh data folders, and reads back the last frame.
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

// The colour of a shipped character sprite record.
engine::Color SpriteColor(const std::string& name) {
    std::ifstream file(std::string(TOBBLE_RESOURCES) + "/Sprites/Character/" + name + ".json");
    const engine::Json record = engine::Json::parse(file);
    const engine::Json& color = record.at("color");
    return {color.at("r").get<float>(), color.at("g").get<float>(), color.at("b").get<float>(), 1.0f};
}

bool Near(const engine::Color32& pixel, const engine::Color& color, float tolerance = 4.0f) {
    auto close = [tolerance](std::uint8_t value, float expected) {
        return std::abs(value - expected * 255.0f) <= tolerance;
    };
    return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

struct Found {
    int count = 0;
    int top = 1 << 30;
    int bottom = -1;
};

TEST_F(TobbleArenaWindowTest, TheArenaFillsTheWindowAndTheCharacterStandsOnItsFloor) {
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

    // Nowhere does the camera's clear colour show: background, walls and floor cover the window.
    const engine::Color clear = Content::StartupContent::BackgroundColor();
    for (int y = 1; y < h; y += h / 16) {
        for (int x = 1; x < w; x += w / 16) {
            ASSERT_FALSE(Near(at(x, y), clear)) << "the empty stage shows at " << x << "," << y;
        }
    }
    EXPECT_TRUE(Near(at(w / 2, h / 10), Content::ArenaContent::BackgroundColor()));
    EXPECT_TRUE(Near(at(1, h / 2), Content::ArenaContent::WallColor()));
    EXPECT_TRUE(Near(at(w - 2, h / 2), Content::ArenaContent::WallColor()));

    // The floor: from the bottom row up the middle column, in the lower half of the window.
    const engine::Color floor = Content::ArenaContent::FloorColor();
    for (int x : {w / 4, w / 2, 3 * w / 4}) {
        EXPECT_TRUE(Near(at(x, h - 2), floor)) << "no floor at the bottom, column " << x;
    }
    int floorTop = h - 1;
    while (floorTop > 0 && Near(at(w / 2, floorTop - 1), floor)) {
        --floorTop;
    }
    EXPECT_GT(floorTop, h / 2);
    EXPECT_LT(floorTop, h - h / 10);

    // The character: its body and head colours above the floor, the head above the body, and its
    // lowest pixel (the feet) on the floor's top line; none of its colours below it.
    const engine::Color bodyColor = SpriteColor("Body");
    const engine::Color headColor = SpriteColor("Head");
    const engine::Color background = Content::ArenaContent::BackgroundColor();
    Found body, head, any;
    for (int y = 0; y < h; ++y) {
        for (int x = w / 8; x < w - w / 8; ++x) {
            const engine::Color32 pixel = at(x, y);
            const bool isBody = Near(pixel, bodyColor);
            const bool isHead = Near(pixel, headColor);
            if (y >= floorTop) {
                EXPECT_FALSE(isBody || isHead) << "character colour below the floor at " << x << "," << y;
                continue;
            }
            for (auto [hit, found] : {std::pair{isBody, &body}, std::pair{isHead, &head},
                                      std::pair{!Near(pixel, background, 24.0f), &any}}) {
                if (hit) {
                    ++found->count;
                    found->top = std::min(found->top, y);
                    found->bottom = std::max(found->bottom, y);
                }
            }
        }
    }
    ASSERT_GT(body.count, 100) << "the character's body is not seen";
    ASSERT_GT(head.count, 100) << "the character's head is not seen";
    EXPECT_LT(head.top, body.top) << "the character is not upright";
    EXPECT_GE(any.bottom, floorTop - h / 50) << "the character does not stand on the floor";
}

}  // namespace
}  // namespace TobbleArenaWindowTests

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/system/Device.h"
#include "engine/platform_ui/UiSystemDialogs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render_sdl/SdlWindow.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "tests/engine/render/XvfbDisplay.h"
#include "tests/engine/scene/SceneFixture.h"

// SDL and Mesa keep allocations until exit on purpose; leak tracking is off while the window is open.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace ZkActivityWindowTests {
namespace {

using engine::Color32;

// The activity's toasts and dialogs, drawn by the engine's overlays in a real window on a private
// X server, reached through the native bridge as the game reaches them.
class ActivityWindowTest : public engine::testing::SceneFixture {
protected:
    static void SetUpTestSuite() { display = std::make_unique<engine::testing::XvfbDisplay>(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        SceneFixture::SetUp();
        if (!display->Ok()) {
            GTEST_SKIP() << "Xvfb is not available";
        }
        engine::SdlWindow::Options options;
        options.width = 240;
        options.height = 320;
        options.vsync = false;
        if (__lsan_disable != nullptr) {
            __lsan_disable();
            leakTrackingOff = true;
        }
        window = engine::SdlWindow::Open(options);
        ASSERT_NE(window, nullptr) << "no GL 3.3 window on " << display->Name();
        window->SetReadBack(true);
        engine::MainThreadQueue::Clear();
        engine::JavaVm::Instance().Reset();
        ZkAndroidJavaSingletones::ResetAll();
        side = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance(),
                                                         std::make_shared<engine::UiSystemDialogs>());
        Modules::General::ThreadDispatcher::Initialize();
    }
    void TearDown() override {
        side.reset();
        Modules::General::ThreadDispatcher::Reset();
        ZkAndroidJavaSingletones::ResetAll();
        engine::JavaVm::Instance().Reset();
        window.reset();
        if (leakTrackingOff) {
            __lsan_enable();
        }
        SceneFixture::TearDown();
    }

    engine::DecodedImage Screenshot() {
        const auto shot = (std::filesystem::temp_directory_path() /
                           ("tobble_activity_" + std::to_string(getpid()) + ".png"))
                              .string();
        engine::DecodedImage image;
        EXPECT_TRUE(engine::RenderSystem::SaveScreenshot(shot));
        EXPECT_TRUE(engine::ImageCodec::ReadPng(shot, image));
        std::filesystem::remove(shot);
        return image;
    }
    // x, y from the bottom left, as fractions of the window.
    static Color32 At(const engine::DecodedImage& image, float x, float y) {
        const int px = static_cast<int>(x * static_cast<float>(image.width));
        const int py = static_cast<int>(y * static_cast<float>(image.height));
        return image.pixels[static_cast<std::size_t>(py * image.width + px)];
    }
    static bool Near(const Color32& pixel, int r, int g, int b, int tolerance = 6) {
        return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
               std::abs(pixel.b - b) <= tolerance;
    }

    static inline std::unique_ptr<engine::testing::XvfbDisplay> display;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::FakeAndroidSide> side;
    bool leakTrackingOff = false;
};

TEST_F(ActivityWindowTest, ToastAndTwoButtonPopupAreDrawn) {
    auto* eye = Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.0f, 0.4f, 0.0f, 1.0f));
    ZkActivity::ShowPopup("Update", "A new version is out", false,
                          {{"Later", nullptr, ZkAndroidButtonOnPopup::ButtonIndex::Negative},
                           {"Update", nullptr, ZkAndroidButtonOnPopup::ButtonIndex::Positive}},
                          true);
    ZkActivity::ShowToast("Saved");
    RunFrames(3);
    const auto image = Screenshot();
    ASSERT_EQ(image.width, 240);

    // Outside the panel: the game dimmed by the backdrop (green 0.4 at 45 %).
    EXPECT_TRUE(Near(At(image, 0.04f, 0.5f), 0, 46, 0, 8)) << "backdrop";
    // Inside the panel, left of its text: the panel colour.
    EXPECT_TRUE(Near(At(image, 0.12f, 0.5f), 245, 245, 245)) << "panel";
    // The toast strip near the bottom, over the dimmed game.
    const Color32 toast = At(image, 0.18f, 0.1f);
    EXPECT_LT(toast.g, 40);
    EXPECT_TRUE(std::abs(toast.r - toast.b) <= 6 && toast.r > 20) << "toast";
    // Two buttons in the panel's bottom row: the bold positive one in blue, the negative one grey.
    int bold = 0;
    int grey = 0;
    for (int y = image.height / 5; y < image.height / 2; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color32 pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            bold += Near(pixel, 51, 115, 217) ? 1 : 0;
            grey += Near(pixel, 217, 222, 230) ? 1 : 0;
        }
    }
    EXPECT_GT(bold, 200) << "the bold positive button";
    EXPECT_GT(grey, 200) << "the negative button";
}

}  // namespace
}  // namespace ZkActivityWindowTests

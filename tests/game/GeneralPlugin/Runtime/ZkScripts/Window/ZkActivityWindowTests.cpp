#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/system/Device.h"
#include "engine/platform_ui/UiSystemDialogs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace ZkActivityWindowTests {
namespace {

using engine::Color32;

// The activity's toasts and dialogs, drawn by the engine's overlays in a real window on a private
// X server, reached through the native bridge as the game reaches them.
class ActivityWindowTest : public TobbleTestSupport::WindowFixture<engine::testing::SceneFixture, 240, 320> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::MainThreadQueue::Clear();
        engine::JavaVm::Instance().Reset();
        Basement::GameState::Forget();
        side = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance(),
                                                         std::make_shared<engine::UiSystemDialogs>());
        Modules::General::ThreadDispatcher::Initialize();
    }
    void TearDown() override {
        side.reset();
        Basement::GameState::Forget();
        engine::JavaVm::Instance().Reset();
        WindowFixture::TearDown();
    }

    engine::DecodedImage Screenshot() {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_activity", image));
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

    std::unique_ptr<engine::FakeAndroidSide> side;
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

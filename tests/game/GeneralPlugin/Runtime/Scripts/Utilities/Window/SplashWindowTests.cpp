/*
 * Renders the loading screen in a real window and compares single pixels of a screenshot with the
 * expected colours. The fixture prepares the fake Android side and its splash setting first,
 * because the screen reads the platform splash while it is being created. The test then builds a
 * camera and an overlay canvas, creates the screen under that canvas, runs frames so that
 * something is drawn, and reads the picture back. The Java VM and the game state are process-wide,
 * so they are cleared both before and after the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Builders/Startup/StartupContent.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/system/RecordingSystemDialogs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Ui/Screens/LoadingScreen/LoadingScreen.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace SplashWindowTests {
namespace {

// The game's loading screen, made from its template in a 720 x 960 window on a private X server,
// showing the committed 1080 x 1920 platform splash scaled to fit (540 x 960, mode 1 from the
// manifest's meta-data): the picture in the middle, the screen's backdrop in a bar on each side.
class SplashWindowTest : public TobbleTestSupport::WindowFixture<engine::testing::SceneFixture, 720, 960> {
protected:
    // The base set-up can skip or fail the test, and a return inside it does not leave this
    // method, hence the explicit check. The VM is reset before the fake side is built on it, and
    // the splash mode is in place before any screen exists.
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::JavaVm::Instance().Reset();
        Basement::GameState::Forget();
        side = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance(),
                                                         std::make_shared<engine::RecordingSystemDialogs>());
        side->Utilities().SetMetaDataInt("app.splash-mode", 1);
        Modules::General::ThreadDispatcher::Initialize();
        Content::StartupContent::Register();
    }
    // Releases in reverse order of use: the screen goes while the Android side and the window
    // still exist, and the side goes before the VM it was built on is reset. Both pointers may
    // still be null after a skipped set-up, which reset() accepts.
    void TearDown() override {
        screen.reset();
        side.reset();
        Basement::GameState::Forget();
        engine::JavaVm::Instance().Reset();
        engine::MainThreadQueue::Clear();
        WindowFixture::TearDown();
    }

    std::unique_ptr<engine::FakeAndroidSide> side;
    std::shared_ptr<Ui::Screens::LoadingScreen> screen;
};

// Allows 4 steps per channel and ignores alpha, so an expected 34 accepts 30 to 38.
bool Near(const engine::Color32& pixel, int r, int g, int b) {
    return std::abs(pixel.r - r) <= 4 && std::abs(pixel.g - g) <= 4 && std::abs(pixel.b - b) <= 4;
}

TEST_F(SplashWindowTest, SplashIsLetterBoxedOnTheLoadingScreen) {
    auto* eye = Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
    auto* canvasObject = Create("LoadingScreenCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* screenTemplate = engine::Templates::Load(Content::StartupContent::LoadingScreenTemplate);
    ASSERT_NE(screenTemplate, nullptr);
    screen = std::make_shared<Ui::Screens::LoadingScreen>(
        screenTemplate, canvasObject->GetComponent<engine::RectTransform>());
    screen->Create();
    ASSERT_TRUE(screen->LoaderImage()) << "the platform splash was not loaded";
    RunFrames(2);

    engine::DecodedImage image;
    ASSERT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_splash", image));
    // The size is asserted before any lookup because the lambda below does not check its indices.
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 960);
    // Rows bottom first; y below counts from the top.
    auto at = [&](int x, int y) {
        // Flips the row: y = 100 from the top is stored row 960 - 1 - 100 = 859, so x = 120 reads
        // index 859 * 720 + 120.
        return image.pixels[static_cast<std::size_t>((image.height - 1 - y) * image.width + x)];
    };
    auto text = [](const engine::Color32& p) {
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    };
    const engine::Color loading = Content::StartupContent::LoadingScreenColor();
    const int lr = static_cast<int>(std::lround(loading.r * 255.0f));
    const int lg = static_cast<int>(std::lround(loading.g * 255.0f));
    const int lb = static_cast<int>(std::lround(loading.b * 255.0f));
    // Both bars: the loading screen's backdrop.
    for (int x : {20, 60, 660, 700}) {
        EXPECT_TRUE(Near(at(x, 480), lr, lg, lb)) << "bar at " << x << " is " << text(at(x, 480));
    }
    // Inside the picture (drawn at half size from x 90): its backdrop, the face and the ground strip.
    EXPECT_TRUE(Near(at(120, 100), 34, 40, 64)) << text(at(120, 100));
    EXPECT_TRUE(Near(at(360, 330), 246, 170, 74)) << "face: " << text(at(360, 330));
    EXPECT_TRUE(Near(at(360, 900), 58, 120, 84)) << "ground: " << text(at(360, 900));
}

}  // namespace
}  // namespace SplashWindowTests

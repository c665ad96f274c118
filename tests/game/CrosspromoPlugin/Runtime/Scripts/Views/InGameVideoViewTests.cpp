/*
 * Drives the in-game video window from a promotion response to the report of the closed ad, and in
 * the last test to pixels on the screen. SetUp queues the response and the clip on the loopback
 * server, StartService starts the ad service and records closed ads, and MakeScreen builds the
 * window under an inactive screen. The window tests then wait until an ad is available before they
 * activate the screen, because the window takes its ad when the screen opens. The service is a
 * singleton that outlives a single test, so TearDown disconnects it before the objects it may
 * still use go away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Builders/CrossPromo/CrossPromoContent.h"
#include "content/generator/TestVideos.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/ui/Canvas.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdService/CrossPromoAdvertisingServiceImplementor.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/InGameVideoViewController.h"
#include "tests/game/AdvertisingPlugin/Runtime/Scripts/AdvertisingFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace AdvertisingTesting {
namespace {

using namespace Modules::CrossPromo;

// A test screen carrying the shipped in-game window template at MainMenu, over the cross-promotion
// ad service against the loopback promotion service serving a real clip.
class InGameVideoViewTest : public AdvertisingFixture {
protected:
    void SetUp() override {
        AdvertisingFixture::SetUp();
        engine::ApplicationPaths::SetPersistentDataPath((folder / "persistent").string());
        InternalSettings::Instance()->endpoint = server.Url("/api");
        CrossPromoSettings::Instance()->androidSettings = {"app", "key"};
        Content::CrossPromoContent::Register();
        // Nested braces decide the JSON shape: the extra pair around the promotion and around its
        // art makes each a one-element array, which is the form the configuration reads.
        const engine::Json promotions{
            {"xPromo_Window",
             {{{"AppName", "Other Game"},
               {"AppId", "other-app"},
               {"StoreId", "com.maker.other"},
               {"Priority", 1},
               {"PromotionName", "window"},
               {"Arts", {{{"ContentType", "VIDEO"}, {"PortraitUrl", server.Url("/w.mp4")}}}}}}}};
        server.Enqueue("/api/promotions/v2/grouped", 200, promotions.dump());
        // The bytes are copied through iterators, so zero bytes in the clip do not cut the body
        // short. The quotes inside the ETag belong to its value, as HTTP requires.
        const auto clip = engine::File::ReadAllBytes(std::string(TOBBLE_TEST_VIDEOS_DIR) + "/portrait.mp4");
        server.Enqueue("/w.mp4", 200, std::string(clip.begin(), clip.end()), {{"ETag", "\"w\""}});
        // Created here and not in StartService, so that a test can change its settings before the
        // service starts.
        crossPromoData = std::make_shared<CrossPromoAbTestData>();
    }
    // The service's connection and loading cycles end with the test that started them.
    void TearDown() override {
        const auto crossPromo = CrossPromoService::Instance();
        crossPromo->Disconnect();
        // Disconnecting finishes later, so the test waits for it. This is an EXPECT rather than an
        // ASSERT so that the clean-up below still runs when the wait times out.
        EXPECT_TRUE(Until([&] { return crossPromo->Status() == ConnectionStatus::Disconnected; }));
        // A test that stopped before MakeScreen has no screen to destroy.
        if (screen != nullptr) {
            engine::Object::DestroyImmediate(screen);
        }
        AdvertisingFixture::TearDown();
        engine::ApplicationPaths::ResetToDefaults();
    }
    void StartService() {
        // The lambda reads the member through this whenever the service asks for the settings, so
        // the fixture must outlive the service's use of it.
        auto service = std::make_shared<CrossPromoAdvertisingServiceImplementor>(
            facts, [this] { return crossPromoData; });
        Start({first, service}, {data, crossPromoData});
        // The handler also captures this. The tests remove it at their end through closedHandler,
        // while the closed vector still exists. Other ad types are filtered out, so the vector
        // counts in-game video reports alone.
        closedHandler =
            CrossPromoService::Instance()->AddAdClosed([this](AdType type, AdImpressionResult result) {
                if (type == AdType::InGameVideo) {
                    closed.push_back(result);
                }
            });
    }
    // The screen, inactive, with the window in it; activating it shows the window.
    InGameVideoViewController* MakeScreen() {
        screen = engine::GameObject::Create("TestScreen");
        screen->AddComponent<engine::Canvas>();
        // Deactivated before the window is instantiated beneath it, so that the window does not
        // open during construction. This leaves the test time to subscribe to events and wait for
        // an ad.
        screen->SetActive(false);
        engine::GameObject* window = engine::Object::Instantiate(
            engine::Templates::Load(Content::CrossPromoContent::InGameVideoWindowPath),
            &screen->GetTransform());
        return window->GetComponent<InGameVideoViewController>();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Each frame is a fixed 0.1 s, so clip positions follow from the frame count and not
            // from the speed of the machine.
            engine::FrameDriver::RunFrame(0.1);
        }
    }

    std::shared_ptr<CrossPromoAbTestData> crossPromoData;
    // Null until MakeScreen; destroyed by TearDown.
    engine::GameObject* screen = nullptr;
    std::vector<AdImpressionResult> closed;
    engine::Event<AdType, AdImpressionResult>::Handler closedHandler;
};

// Shown when its screen opens: the prepared ad is checked out, the window laid out from the
// placement's defaults, the video plays with the promoted game's name; the screen going away
// reports the ad Ok, watched at 80 % of the clip.
TEST_F(InGameVideoViewTest, TheMainMenuWindowPlaysAndReportsTheAdWhenItsScreenGoes) {
    StartService();
    InGameVideoViewController* view = MakeScreen();
    ASSERT_TRUE(Until([&] { return CrossPromoService::Instance()->IsAdAvailable(AdType::InGameVideo); }));
    std::vector<bool> visibility;
    view->OnVisibilityChanged +=
        [&](InGameVideoViewController&, bool visible) { visibility.push_back(visible); };
    screen->SetActive(true);
    EXPECT_TRUE(view->IsCanShow());
    // Both conditions are needed: the clip is prepared asynchronously, and a player told to play
    // does not report playing until its clip is ready.
    ASSERT_TRUE(Until([&] { return view->IsPlaying() && view->videoPlayer->IsPlaying(); }));
    EXPECT_EQ(view->view->SizeDelta(), engine::Vector2(400.0F, 480.0F));
    EXPECT_EQ(view->appNameText->GetText(), "Other Game");
    EXPECT_EQ(view->background->GetColor(), engine::Color::White());
    EXPECT_EQ(view->headerBack->GetColor(), engine::Color(0, 0, 0, 0));
    EXPECT_TRUE(view->IsVisible);
    EXPECT_EQ(view->Content()->Placement(), "MainMenu");

    // 16 frames of 0.1 s are 1.6 s of the 2 s clip, a progress of 0.8, just enough to count as
    // watched. Fewer frames would make the IsWatched check below fail.
    Frames(16);
    EXPECT_GE(view->videoPlayer->Progress(), 0.8F);
    // The screen is deactivated, not destroyed, so the view can still be read. Its status changes
    // at once, while the closed report is waited for.
    screen->SetActive(false);
    EXPECT_EQ(view->Status(), InGameVideoViewStatus::NoAdAvailable);
    ASSERT_TRUE(Until([&] { return !closed.empty(); }));
    // Exactly one report: closing must not announce the same ad twice.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].Status, AdImpressionStatus::Ok);
    EXPECT_EQ(closed[0].Placement, "MainMenu");
    EXPECT_TRUE(closed[0].IsWatched);
    EXPECT_FALSE(closed[0].IsClicked);
    EXPECT_FALSE(view->IsVisible);
    CrossPromoService::Instance()->RemoveAdClosed(closedHandler);
}

// A player below the start level never sees the window: it is hidden when its screen opens and
// nothing is checked out.
TEST_F(InGameVideoViewTest, APlayerBelowTheStartLevelNeverSeesTheWindow) {
    // The level has to lie above that of the fixture's player, or the window would be allowed to
    // show.
    crossPromoData->SetxPromoInGameStartLevel(6);
    StartService();
    InGameVideoViewController* view = MakeScreen();
    // Waiting for the ad first proves that the level keeps the window hidden, and not the lack of
    // anything to show.
    ASSERT_TRUE(Until([&] { return CrossPromoService::Instance()->IsAdAvailable(AdType::InGameVideo); }));
    screen->SetActive(true);
    // A few frames give a late show the chance to happen before the checks.
    Frames(5);
    EXPECT_FALSE(view->IsCanShow());
    EXPECT_FALSE(view->IsVisible);
    EXPECT_EQ(view->Status(), InGameVideoViewStatus::NoAdAvailable);
    EXPECT_TRUE(CrossPromoService::Instance()->IsAdAvailable(AdType::InGameVideo)) << "still prepared";
    CrossPromoService::Instance()->RemoveAdClosed(closedHandler);
}

// Six digits imply full opacity, eight carry their own alpha, and colour names work too. A text
// that cannot be parsed gives the same value as "#00000000", so callers cannot tell a mistake from
// deliberate transparency.
TEST(InGameVideoColourTest, ColourTextsParseOrGiveTransparentBlack) {
    EXPECT_EQ(InGameVideoViewController::ConvertToColor("#FF0000"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(InGameVideoViewController::ConvertToColor("white"), engine::Color::White());
    EXPECT_EQ(InGameVideoViewController::ConvertToColor("#00000000"), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(InGameVideoViewController::ConvertToColor("not a colour"), engine::Color(0, 0, 0, 0));
}

// The window at its default layout on a phone-shaped screen.
class InGameVideoWindowTest : public TobbleTestSupport::WindowFixture<InGameVideoViewTest, 540, 960> {};

// 400 x 480 in the middle of the screen: the white background around the playing clip, the
// promoted game's name in the footer beside the play button.
TEST_F(InGameVideoWindowTest, TheWindowsDefaultLayoutIsOnScreen) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    // The grey is what the test looks for outside the window: 0.3 * 255 = 76.5, hence 77 with a
    // tolerance of 2.
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    StartService();
    InGameVideoViewController* view = MakeScreen();
    ASSERT_TRUE(Until([&] { return CrossPromoService::Instance()->IsAdAvailable(AdType::InGameVideo); }));
    screen->SetActive(true);
    ASSERT_TRUE(Until([&] { return view->IsPlaying() && view->videoPlayer->IsPlaying(); }));
    // Three frames of 0.1 s bring the clip to frame 3, the index given to FrameColour below; the
    // two numbers must change together.
    Frames(3);
    engine::DecodedImage shot;
    ASSERT_TRUE(TobbleTestSupport::ReadScreenshot("crosspromo-window", shot));
    // Takes y from the top, while the rows are stored from the bottom up: (270, 480) reads row 959
    // - 480 = 479. The constants repeat the fixture's 540 x 960 and must follow it.
    const auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(959 - y) * 540 + x]; };
    EXPECT_NEAR(at(20, 480).g, 77, 2) << "outside the window";
    // A centred 400 x 480 window covers x from 70 to 470 and y from 240 to 720, so (75, 250) lies
    // just inside its corner and (20, 480) is 50 pixels to its left.
    EXPECT_EQ(at(75, 250), engine::Color32(255, 255, 255, 255)) << "the window's background, top left";
    const auto frame = Content::TestVideos::FrameColour(3);
    const auto middle = at(270, 480);
    // Video coding is lossy, so the colour is compared with a margin, unlike the exact white of
    // the background.
    EXPECT_NEAR(middle.r, frame.r, 16);
    EXPECT_NEAR(middle.g, frame.g, 16);
    EXPECT_NEAR(middle.b, frame.b, 16);
    CrossPromoService::Instance()->RemoveAdClosed(closedHandler);
}

}  // namespace
}  // namespace AdvertisingTesting

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/CrossPromo/CrossPromoContent.h"
#include "content/generator/TestVideos.h"
#include "engine/platform/system/RecordingWebView.h"
#include "engine/platform/system/WebViews.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdService/CrossPromoAdvertisingServiceImplementor.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/InterstitialViewController.h"
#include "tests/game/AdvertisingPlugin/Runtime/Scripts/AdvertisingFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace AdvertisingTesting {
namespace {

using namespace Modules::CrossPromo;

std::string TestClip(const std::string& file) {
    const auto bytes = engine::File::ReadAllBytes(std::string(TOBBLE_TEST_VIDEOS_DIR) + "/" + file);
    return {bytes.begin(), bytes.end()};
}

// The ad manager over a mediation stand-in and the cross-promotion ad service against the loopback
// promotion service, which serves a real clip, a page and a JPEG end card; the interstitial is the
// shipped template with the real decoder, driven by taps and fixed frames.
class InterstitialViewTest : public AdvertisingFixture {
protected:
    void SetUp() override {
        AdvertisingFixture::SetUp();
        engine::ApplicationPaths::SetPersistentDataPath((folder / "persistent").string());
        InternalSettings::Instance()->endpoint = server.Url("/api");
        CrossPromoSettings::Instance()->androidSettings = {"app", "key"};
        Content::CrossPromoContent::Register();
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        data->interstitialDelay = 0.0F;
        first->interstitial->ready = true;
        crossPromoData = std::make_shared<CrossPromoAbTestData>();
        crossPromoData->SetxPromoFirstInterstitialShowNumber(1);
    }
    // The service's connection and loading cycles end with the test that started them.
    void TearDown() override {
        const auto crossPromo = CrossPromoService::Instance();
        crossPromo->Disconnect();
        EXPECT_TRUE(Until([&] { return crossPromo->Status() == ConnectionStatus::Disconnected; }));
        engine::Application::SetUrlOpener(nullptr);
        engine::WebViews::SetFactory(nullptr);
        AdvertisingFixture::TearDown();
        engine::ApplicationPaths::ResetToDefaults();
    }
    // One promotion with the given creatives ("VIDEO", "PLAYABLE", "IMAGE").
    void Serve(const std::vector<std::string>& creatives, const std::string& storeUrl = {}) {
        engine::Json arts = engine::Json::array();
        for (const auto& type : creatives) {
            const std::string path = type == "VIDEO" ? "/v.mp4" : type == "PLAYABLE" ? "/p.html" : "/b.jpg";
            arts.push_back({{"ContentType", type},
                            {"PortraitUrl", server.Url(path)},
                            {"LandscapeUrl", server.Url(path)}});
        }
        const engine::Json promotions{{"xPromo_Inter",
                                       {{{"AppName", "Other Game"},
                                         {"AppBundleId", "com.maker.other"},
                                         {"AppId", "other-app"},
                                         {"StoreId", "com.maker.other"},
                                         {"StoreUrl", storeUrl},
                                         {"Priority", 1},
                                         {"PromotionName", "spring"},
                                         {"Arts", arts}}}}};
        server.Enqueue("/api/promotions/v2/grouped", 200, promotions.dump());
        server.Enqueue("/v.mp4", 200, TestClip("portrait.mp4"), {{"ETag", "\"v\""}});
        server.Enqueue("/p.html", 200, "<title>Other</title>", {{"ETag", "\"p\""}});
        server.Enqueue("/b.jpg", 200, TestClip("endcard.jpg"), {{"ETag", "\"b\""}});
    }
    // Starts the manager, shows the cross-promotion interstitial and waits for its video to play.
    InterstitialViewController* Show() {
        auto service = std::make_shared<CrossPromoAdvertisingServiceImplementor>(
            facts, [this] { return crossPromoData; });
        Start({first, service}, {data, crossPromoData});
        if (!Until([&] { return manager->IsCrossPromoInterstitialAvailable("Default"); })) {
            return nullptr;
        }
        manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
        InterstitialViewController* view = nullptr;
        Until([&] {
            view = engine::Object::FindObjectOfType<InterstitialViewController>();
            return view != nullptr && (view->videoPlayer->IsPlaying() || !view->IsVideoExists());
        });
        return view;
    }
    // Fixed frames of a tenth of a second.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::FrameDriver::RunFrame(0.1);
        }
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->GetGameObject().ActiveInHierarchy();
    }
    static void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(Shown(button));
        button->OnClick().Invoke();
    }

    void TapTheVideo(bool closeOnClick);

    std::shared_ptr<CrossPromoAbTestData> crossPromoData;
    std::vector<std::string> opened;
};

// A looping video with a page and an end card: the skip button at 4 s (the delay of a video that
// more follows), the page without our buttons, its "close", the end card drawn from its JPEG with
// the skip button, skip leaves the close button, close reports once and the view goes.
TEST_F(InterstitialViewTest, TheAdPlaysItsVideoPageAndEndCardInTurn) {
    crossPromoData->SetxPromoInterstitialIsVideoLooped(true);
    Serve({"VIDEO", "PLAYABLE", "IMAGE"});
    InterstitialViewController* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsNeedShowSkipButton());
    EXPECT_EQ(view->TimeToWait(), 4.0F);
    EXPECT_EQ(view->QueueSize(), 3u);
    const auto texture =
        std::dynamic_pointer_cast<engine::Texture2D>(view->videoPlayer->OutputImage()->GetTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 90);
    EXPECT_EQ(texture->Height(), 160);

    Frames(37);
    EXPECT_FALSE(Shown(view->skipButton));
    EXPECT_FALSE(Shown(view->closeButton));
    EXPECT_TRUE(view->videoPlayer->IsPlaying()) << "looping past its 2 s";
    Frames(4);  // the delay started with the show, a little before the video
    ASSERT_TRUE(Shown(view->skipButton));
    EXPECT_FALSE(Shown(view->closeButton));
    Tap(view->skipButton);
    EXPECT_EQ(view->CurrentQueueIndex(), 1);
    EXPECT_FALSE(view->timeRemainVisible);
    auto* page = dynamic_cast<engine::RecordingWebView*>(view->WebView().WebView());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(page->Url().rfind("file://", 0), 0u);
    EXPECT_FALSE(Shown(view->skipButton));
    EXPECT_FALSE(Shown(view->closeButton));

    page->SimulateMessage("xpromo://close");
    EXPECT_EQ(view->CurrentQueueIndex(), 2);
    EXPECT_FALSE(view->WebView().HasWebView()) << "hidden, then destroyed";
    ASSERT_TRUE(view->bannerImage->GetGameObject().ActiveInHierarchy());
    const engine::Texture* card = view->bannerImage->MainTexture();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Width(), 90);
    EXPECT_EQ(card->Height(), 160);
    EXPECT_NEAR(view->aspectFitter->AspectRatio(), 90.0F / 160.0F, 1e-4F);
    EXPECT_TRUE(Shown(view->skipButton));

    Tap(view->skipButton);
    EXPECT_TRUE(Shown(view->closeButton));
    EXPECT_TRUE(results.empty());
    Tap(view->closeButton);
    view->CloseAd(true);  // a second close reports nothing more
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    Frames(1);
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_EQ(engine::Object::FindObjectOfType<InterstitialViewController>(), nullptr);
    EXPECT_TRUE(opened.empty());
}

// The countdown of the skip delay follows playback time (rounded, halves to even) and empties its
// ring; a clip shorter than the delay moves on at its end, and the page shows no button of ours.
TEST_F(InterstitialViewTest, TheCountdownFollowsTheVideoAndAShortVideoMovesOnAtItsEnd) {
    Serve({"VIDEO", "PLAYABLE", "IMAGE"});
    InterstitialViewController* view = Show();
    ASSERT_NE(view, nullptr);
    Frames(4);
    EXPECT_TRUE(view->timeRemainVisible);
    EXPECT_EQ(view->durationText->GetText(), "4") << "3.6 s left";
    EXPECT_NEAR(view->timerImage->FillAmount(), 0.9F, 1e-3F);
    Frames(11);
    EXPECT_EQ(view->durationText->GetText(), "2") << "2.5 s left";
    EXPECT_EQ(InterstitialViewController::CountdownText(1.5), "2");
    EXPECT_EQ(InterstitialViewController::CountdownText(3.5), "4");
    EXPECT_FALSE(view->videoPlayer->IsWatched);

    Frames(5);  // the clip's end at 2 s
    EXPECT_TRUE(view->videoPlayer->IsWatched);
    EXPECT_EQ(view->CurrentQueueIndex(), 1);
    EXPECT_FALSE(view->timeRemainVisible);
    Frames(30);
    EXPECT_FALSE(Shown(view->skipButton)) << "the delay does not reach over the page";
    EXPECT_FALSE(Shown(view->closeButton));
}

// A platform web view whose pages never finish loading.
class StalledWebView final : public engine::RecordingWebView {
public:
    void Load(const std::string& url) override { OnPageStarted.Invoke(url); }
};

// A page that never loads would leave nothing on screen and no button: after its bound the view
// moves on as the page's "close" would; a page whose file is gone is skipped at once.
TEST_F(InterstitialViewTest, APageThatNeverLoadsIsLeftAfterItsBound) {
    engine::WebViews::SetFactory([] { return std::make_unique<StalledWebView>(); });
    Serve({"VIDEO", "PLAYABLE", "IMAGE"});
    InterstitialViewController* view = Show();
    ASSERT_NE(view, nullptr);
    Frames(20);  // the clip's end
    EXPECT_EQ(view->CurrentQueueIndex(), 1);
    EXPECT_FALSE(view->WebView().IsShowReady());
    Frames(49);
    EXPECT_EQ(view->CurrentQueueIndex(), 1) << "still within the bound";
    Frames(2);
    EXPECT_EQ(view->CurrentQueueIndex(), 2);
    EXPECT_TRUE(view->bannerImage->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Shown(view->skipButton));
    engine::WebViews::SetFactory(nullptr);
}

TEST_F(InterstitialViewTest, APageWhoseFileIsGoneIsSkipped) {
    Serve({"VIDEO", "PLAYABLE", "IMAGE"});
    auto service =
        std::make_shared<CrossPromoAdvertisingServiceImplementor>(facts, [this] { return crossPromoData; });
    Start({first, service}, {data, crossPromoData});
    ASSERT_TRUE(Until([&] { return manager->IsCrossPromoInterstitialAvailable("Default"); }));
    const auto pages = folder / "persistent" / "xpromo-cache" / "data" / "Interstitial" / "html";
    for (const auto& entry : std::filesystem::directory_iterator(pages)) {
        std::filesystem::remove(entry.path());
    }
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
    InterstitialViewController* view = nullptr;
    ASSERT_TRUE(Until([&] {
        view = engine::Object::FindObjectOfType<InterstitialViewController>();
        return view != nullptr && view->videoPlayer->IsPlaying();
    }));
    EXPECT_FALSE(view->WebView().HasWebView());
    Frames(20);  // the clip's end: the page step finds nothing to show and the end card follows
    EXPECT_EQ(view->CurrentQueueIndex(), 2);
    EXPECT_TRUE(view->bannerImage->GetGameObject().ActiveInHierarchy());
}

// The web view loads only pages inside the creative cache's folder.
TEST_F(InterstitialViewTest, TheWebViewLoadsOnlyPagesInsideTheCache) {
    const std::string root = (folder / "cache").string();
    std::filesystem::create_directories(folder / "cache" / "data");
    engine::File::WriteAllText(root + "/data/page.html", "<title>Other</title>");
    engine::File::WriteAllText((folder / "outside.html").string(), "<title>Outside</title>");
    AdWebView webView;
    webView.Create({0, 0, 540, 960});
    auto* platform = dynamic_cast<engine::RecordingWebView*>(webView.WebView());
    ASSERT_NE(platform, nullptr);
    for (const std::string& refused : {(folder / "outside.html").string(), root + "/../outside.html", root,
                                       std::string("/etc/hostname")}) {
        webView.LoadFromFile(refused, root);
        EXPECT_TRUE(platform->Url().empty()) << refused;
    }
    webView.LoadFromFile(root + "/data/page.html", root);
    EXPECT_EQ(platform->Url(), "file://" + root + "/data/page.html");
    EXPECT_TRUE(webView.IsShowReady());
    webView.DestroyWebView();
    EXPECT_FALSE(webView.HasWebView());
}

// A tap on the video opens the store by id (the id wins over the URL) and, with close-on-click,
// closes the ad as clicked; without it the ad moves on to the next creative.
void InterstitialViewTest::TapTheVideo(bool closeOnClick) {
    crossPromoData->SetxPromoInterstitialCloseOnCLick(closeOnClick);
    Serve({"VIDEO", "IMAGE"}, "https://store.example/other");
    InterstitialViewController* view = Show();
    ASSERT_NE(view, nullptr);
    Frames(3);
    Tap(view->videoOverlayButton);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.maker.other"});
    if (!closeOnClick) {
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(view->CurrentQueueIndex(), 1);
        EXPECT_TRUE(view->bannerImage->GetGameObject().ActiveInHierarchy());
        Tap(view->skipButton);
        Tap(view->closeButton);
    }
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
}

TEST_F(InterstitialViewTest, ATapOnTheVideoOpensTheStoreAndClosesTheAd) {
    TapTheVideo(true);
}

TEST_F(InterstitialViewTest, ATapOnTheVideoOpensTheStoreAndMovesOnWithoutCloseOnClick) {
    TapTheVideo(false);
}

// The store link escapes what is not a plain id character; an empty id falls back to the URL.
TEST_F(InterstitialViewTest, TheStoreLinkEscapesTheIdAndFallsBackToTheUrl) {
    ViewController::OpenStore("com.maker&x=1 y", "https://store.example/a");
    ViewController::OpenStore(" ", "https://store.example/a");
    ViewController::OpenStore("", "");
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.maker%26x%3D1%20y",
                                                "https://store.example/a"}));
}

// The same ad drawn in a phone-shaped window on a private X server.
class InterstitialWindowTest : public TobbleTestSupport::WindowFixture<InterstitialViewTest, 540, 960> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    }
    // The pixel at (x, y) from the top-left corner of the shot.
    static engine::Color32 At(const engine::DecodedImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(image.height - 1 - y) * image.width + x];
    }
    // A dark disc in the top-right corner with a white mark in its middle.
    static void ExpectDiscWithMark(const engine::DecodedImage& image, const char* what) {
        const engine::Color32 disc = At(image, 490, 70);
        const engine::Color32 mark = At(image, 490, 50);
        EXPECT_LT(disc.r + disc.g + disc.b, 3 * 80) << what;
        EXPECT_GT(mark.r + mark.g + mark.b, 3 * 230) << what;
    }
    static void ExpectNear(const engine::Color32& actual, const Content::TestVideos::Rgb& expected,
                           const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 16) << what;
        EXPECT_NEAR(actual.g, expected.g, 16) << what;
        EXPECT_NEAR(actual.b, expected.b, 16) << what;
    }
};

// At 1.0 s the whole portrait screen shows frame 10 of the clip under the countdown "3"; after the
// clip and the page, the end card fills the screen, and skip leaves the close button.
TEST_F(InterstitialWindowTest, TheVideoFrameTheCountdownAndTheEndCardAreOnScreen) {
    Serve({"VIDEO", "PLAYABLE", "IMAGE"});
    InterstitialViewController* view = Show();
    ASSERT_NE(view, nullptr);
    Frames(10);
    EXPECT_EQ(view->durationText->GetText(), "3");
    engine::DecodedImage shot;
    ASSERT_TRUE(TobbleTestSupport::ReadScreenshot("crosspromo-video", shot));
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    ExpectNear(At(shot, 270, 480), Content::TestVideos::FrameColour(10), "frame 10 in the middle");
    ExpectNear(At(shot, 270, 900), Content::TestVideos::FrameColour(10), "and down to the bottom");
    ExpectDiscWithMark(shot, "the countdown, top right");

    Frames(10);  // the clip's end: the page follows
    auto* page = dynamic_cast<engine::RecordingWebView*>(view->WebView().WebView());
    ASSERT_NE(page, nullptr);
    page->SimulateMessage("xpromo://close");
    Frames(1);
    Tap(view->skipButton);
    Frames(1);
    ASSERT_TRUE(Shown(view->closeButton));
    ASSERT_TRUE(TobbleTestSupport::ReadScreenshot("crosspromo-endcard", shot));
    ExpectNear(At(shot, 270, 480), Content::TestVideos::EndCardColour(), "the end card");
    ExpectDiscWithMark(shot, "the close button, top right");
    Tap(view->closeButton);
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
}

}  // namespace
}  // namespace AdvertisingTesting

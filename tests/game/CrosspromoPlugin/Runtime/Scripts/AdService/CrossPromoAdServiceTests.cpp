#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdService/CrossPromoAdvertisingServiceImplementor.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Service/CrossPromoService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/AdvertisingPlugin/Runtime/Scripts/AdvertisingFixture.h"

namespace AdvertisingTesting {
namespace {

using namespace Modules::CrossPromo;
namespace fs = std::filesystem;

constexpr const char* PromotionsPath = "/api/promotions/v2/grouped";

// The interstitial view's place in its template: it keeps the ad it was given, so that the test
// closes it as a player would (the view itself is not part of this build).
class HeldInterstitialView final : public engine::ComponentT<HeldInterstitialView>, public IInterstitialView {
public:
    // Only stores the content and never sets a result, so the ad stays on screen until the test
    // closes it.
    void ShowAd(std::shared_ptr<InterstitialAdContent> content) override {
        shown.push_back(std::move(content));
    }
    // Static because the template creates the view and the test has no pointer to it. The list
    // outlives the scene, so SetUp and TearDown both empty it.
    static inline std::vector<std::shared_ptr<InterstitialAdContent>> shown;
};

// The ad manager over a mediation stand-in ("first") and the cross-promotion ad service, whose
// client, cache and sources run against the loopback promotion service.
class CrossPromoAdServiceTest : public AdvertisingFixture {
protected:
    void SetUp() override {
        // The base comes first: the lines below use its folder, server, data and first.
        AdvertisingFixture::SetUp();
        HeldInterstitialView::shown.clear();
        engine::ApplicationPaths::SetPersistentDataPath((folder / "persistent").string());
        InternalSettings::Instance()->endpoint = server.Url("/api");
        CrossPromoSettings::Instance()->androidSettings = {"app", "key"};
        // Both orientations get the same address, so the file requested does not depend on the
        // shape of the screen.
        const auto art = [&](const char* type, const char* path) {
            return engine::Json{{"ContentType", type},
                                {"PortraitUrl", server.Url(path)},
                                {"LandscapeUrl", server.Url(path)},
                                {"Text", "Play it"}};
        };
        // The group holds a list with a single promotion, whose three arts stand in the order in
        // which the test later expects their downloads.
        const engine::Json promotions{
            {"xPromo_Inter",
             {{{"AppName", "Other Game"},
               {"AppBundleId", "com.maker.other"},
               {"StoreId", "com.maker.other"},
               {"Priority", 1},
               {"PromotionName", "spring"},
               {"Arts", {art("VIDEO", "/v.mp4"), art("PLAYABLE", "/p.html"), art("IMAGE", "/b.jpg")}}}}}};
        server.Enqueue(PromotionsPath, 200, promotions.dump());
        server.Enqueue("/v.mp4", 200, "video", {{"ETag", "\"v\""}});
        server.Enqueue("/p.html", 200, "<title>Other</title>", {{"ETag", "\"p\""}});
        server.Enqueue("/b.jpg", 200, "jpeg", {{"ETag", "\"b\""}});
        // No pause is asked for between interstitials, so a test can show several in a row without
        // moving the clock.
        data->interstitialDelay = 0.0F;
        first->interstitial->ready = true;
    }
    // The service's connection and loading cycles end with the test that started them.
    void TearDown() override {
        const auto crossPromo = CrossPromoService::Instance();
        crossPromo->Disconnect();
        // Disconnect may return before the cycle has ended, so the status is awaited while the
        // server and folder still exist.
        EXPECT_TRUE(Until([&] { return crossPromo->Status() == ConnectionStatus::Disconnected; }));
        HeldInterstitialView::shown.clear();
        AdvertisingFixture::TearDown();
        engine::ApplicationPaths::ResetToDefaults();
    }
    void StartWithCrossPromo() {
        // The test keeps its own pointer to the settings that the service reads through the
        // callback, so a value changed after the start still takes effect.
        crossPromoData = std::make_shared<CrossPromoAbTestData>();
        auto service = std::make_shared<CrossPromoAdvertisingServiceImplementor>(
            facts, [this] { return crossPromoData; });
        Start({first, service}, {data, crossPromoData});
    }
    // Compares the number of mediated shows before and after the request. If it grew, the
    // mediation's show and hide callbacks are played here, which ends that ad and lets the next
    // one start. An "x" says only that mediation was not asked; whether a cross-promotion ad
    // appeared is for the caller to check.
    std::string ShowOne() {
        const auto before = first->interstitial->shows.size();
        manager->TryShowAdByModule(AdModule::Interstitial, "Default", Record());
        if (first->interstitial->shows.size() != before) {
            first->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
            first->interstitial->Invoke_OnAdHide(Result::Success, "", "unit");
            return "m";
        }
        return "x";
    }

    std::shared_ptr<CrossPromoAbTestData> crossPromoData;
};

// Interstitials 1 to 3 come from mediation, the 4th from cross-promotion: its three creatives are in
// the cache, its close answers the caller and counts the day's shows, and the show asks for a reload.
TEST_F(CrossPromoAdServiceTest, TheFourthInterstitialIsTheMakersOtherGame) {
    // Registered before anything is shown, because the view is created from this template name.
    engine::Templates::Register("CrossPromo/InterstitialView",
                                [](engine::GameObject& root) { root.AddComponent<HeldInterstitialView>(); });
    StartWithCrossPromo();
    ASSERT_TRUE(Until([&] { return manager->IsCrossPromoInterstitialAvailable("Default"); }));
    const auto requests = server.Requests();
    // At least four: the promotions request and three downloads. The indexes below rely on it.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[0].Header("Authorization"), "Basic YXBwOmtleQ==");
    EXPECT_EQ(requests[1].path, "/v.mp4");
    EXPECT_EQ(requests[2].path, "/p.html");
    EXPECT_EQ(requests[3].path, "/b.jpg");
    const fs::path cache = folder / "persistent" / "xpromo-cache" / "data" / "Interstitial";
    for (const char* extension : {"mp4", "html", "jpg"}) {
        ASSERT_TRUE(fs::is_directory(cache / extension)) << extension;
        // One file per extension, so no creative was stored twice.
        EXPECT_EQ(std::distance(fs::directory_iterator(cache / extension), fs::directory_iterator()), 1)
            << extension;
    }

    // The default first show number is 4, so three requests go to mediation. C++ does not fix the
    // order in which the three calls are evaluated, but equal letters give the same string either
    // way.
    EXPECT_EQ(ShowOne() + ShowOne() + ShowOne(), "mmm");
    // Drops the answers of the mediated ads, so that an empty list below means the fourth caller
    // has not been answered yet.
    results.clear();
    EXPECT_EQ(ShowOne(), "x");
    // The outcome of this wait is checked by the next line, which also fails if more than one view
    // was shown.
    Until([&] { return manager->IsFullScreenAdShowing() && !HeldInterstitialView::shown.empty(); });
    ASSERT_EQ(HeldInterstitialView::shown.size(), 1u);
    const auto content = HeldInterstitialView::shown[0];
    EXPECT_EQ(content->AdData().AppName(), "Other Game");
    EXPECT_EQ(engine::File::ReadAllText(content->VideoFile()->Path()), "video");
    EXPECT_EQ(engine::File::ReadAllText(content->ImageFile()->Path()), "jpeg");
    EXPECT_EQ(content->Placement(), "Interstitial");
    // The first of the two requests was the one made on connecting.
    ASSERT_TRUE(Until([&] { return server.RequestCount(PromotionsPath) == 2; }))
        << "the show asks for a reload";
    EXPECT_TRUE(manager->IsFullScreenAdShowing());
    EXPECT_TRUE(results.empty()) << "answered at the close";

    // From here the test plays the view's part and reports an ad that was watched and clicked.
    AdImpressionResult closed(AdImpressionStatus::Ok, content->Placement());
    closed.IsWatched = true;
    closed.IsClicked = true;
    content->SetImpressionResult(closed);
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    // The manager counts the three mediated shows as well and reaches 4, while the stored counter
    // below has only the cross-promotion show and stands at 1.
    EXPECT_EQ(manager->InterstitialTimesShown(), 4);
    EXPECT_EQ(Modules::General::CustomPreferences::GetInt("interstitialTimesShown", 0), 1);
    EXPECT_EQ(Modules::General::CustomPreferences::GetInt("interstitialFirstShown", -1),
              static_cast<int>(clock.UtcNow().ToUnixTimeSeconds()));
    EXPECT_EQ(content->VideoFile(), nullptr) << "the closed ad gave its files back";
}

// Without a view template the checked-out ad closes as not supported: the caller hears an error and
// the manager is free again.
TEST_F(CrossPromoAdServiceTest, AMissingViewTemplateClosesTheAdAsNotSupported) {
    StartWithCrossPromo();
    // Lowers the threshold from 4 to 1, so the very first request goes to cross-promotion. It is
    // set after the start, through the shared settings object.
    crossPromoData->SetxPromoFirstInterstitialShowNumber(1);
    ASSERT_TRUE(Until([&] { return manager->IsCrossPromoInterstitialAvailable("Default"); }));
    EXPECT_EQ(ShowOne(), "x");
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<Result>{Result::Error});
    EXPECT_FALSE(manager->IsFullScreenAdShowing());
    // The source has to release its slot too; one that still counted as showing would answer the
    // next request as busy.
    EXPECT_FALSE(CrossPromoService::Instance()->GetAdSource(AdType::Interstitial)->IsShowing());
}

}  // namespace
}  // namespace AdvertisingTesting

/*
 * Checks the advertising service and its interstitial, rewarded and banner modules against a
 * headless mediation SDK, then the tracking-permission manager on its own. The first fixture
 * writes each service and module event it subscribes to as one line of text, so a test compares
 * whole sequences and with them their order. The SDK made in SetUp posts its answers to the
 * main-thread queue, and nothing arrives before that queue is drained. The usual order is
 * therefore to change the settings, then call Make, Initialize and Settle, and to empty the lines
 * with Take before the step under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/platform/ads/HeadlessMediationSdk.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxAdvertisingServiceImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxBannerModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxInterstitialModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxRewardedAdModuleImplementor.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxUtils.h"
#include "game/MaxPlugin/Runtime/Scripts/Tracking/AtTrackingManager.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxManager.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace {

namespace A = Modules::General::Abstraction;
using A::AdActionResultType;
using Modules::Max::MaxAdvertisingServiceImplementor;
using Modules::Max::ZkMaxSettings;
using Result = AdActionResultType;

// The enum's integer value is the index, so this list must follow the order of AdActionResultType
// and grow with it.
std::string Name(Result result) {
    static const char* names[] = {"Error", "Success", "Skip", "NoInternet", "NotAvailable"};
    return names[static_cast<int>(result)];
}

// Every log line, to show what is never written.
class CapturingSink final : public engine::ILogSink {
public:
    void Write(const engine::LogEntry& entry) override { lines.push_back(entry.message); }
    std::vector<std::string> lines;
};

// The mediation stand-in answering on the main thread, the settings of one ad unit per format and
// the module events as text lines.
class MaxServiceTest : public NativeBridgeTesting::NativeBridgeFixture {
protected:
    void SetUp() override {
        NativeBridgeFixture::SetUp();
        engine::HeadlessMediationOptions options;
        // The event handlers append to lines without a lock, so the answers must run on the test's
        // thread and not on the SDK's own.
        options.dispatch = &engine::MainThreadQueue::Post;
        sdk = std::make_shared<engine::HeadlessMediationSdk>(std::move(options));
        settings->SdkKey = "stand-in-key-42";
        settings->InterstitialId = "inter-unit";
        settings->RewardedId = "rewarded-unit";
        settings->BannerId = "banner-unit";
    }
    // The service goes before the SDK it was built with, and the queue is emptied so that no
    // posted answer runs after both are gone. ZkMaxManager holds its SDK statically and would
    // carry it into the next test.
    void TearDown() override {
        service.reset();
        sdk.reset();
        engine::MainThreadQueue::Clear();
        Modules::Max::ZkMaxManager::SetSdk(nullptr);
        NativeBridgeFixture::TearDown();
    }

    // Builds a service from the current settings and SDK, so both must be set up before the call.
    // Subscribing here, ahead of Initialize, means that events raised during the start are
    // recorded too. A second call replaces the service but goes on writing to the same lines.
    void Make() {
        service = std::make_shared<MaxAdvertisingServiceImplementor>(settings, sdk);
        service->OnServiceInitialized().Add([this](A::IInitializable&, A::InitializationStatus status) {
            // In these tests status 1 is a start that worked and status 2 one that failed for lack
            // of settings or key.
            lines.push_back("started " + std::to_string(static_cast<int>(status)));
        });
        for (const auto& module : service->SupportedAdsModules()) {
            module->OnAdRequested().Add([this](A::IAdvertisingService*, A::AdModule, const std::string& id) {
                lines.push_back("requested " + id);
            });
            module->OnAdRespond().Add([this](A::IAdvertisingService*, A::AdModule, int, Result result,
                                             const std::string& error, const std::string& id,
                                             const std::string&) {
                // The error is added only when there is one: "respond inter-unit Success", but
                // "respond inter-unit Error No fill Info: waterfall empty".
                lines.push_back("respond " + id + " " + Name(result) + (error.empty() ? "" : " " + error));
            });
            module->OnAdShow().Add([this](A::IAdvertisingService*, A::AdModule, Result result, int,
                                          const std::string& error, const std::string& id) {
                lines.push_back("show " + id + " " + Name(result) + (error.empty() ? "" : " " + error));
            });
            module->OnAdHide().Add(
                [this](A::IAdvertisingService*, A::AdModule, Result result, const std::string&,
                       const std::string& id) { lines.push_back("hide " + id + " " + Name(result)); });
        }
    }
    // Lets the stand-in answer and hands its answers over on the main thread.
    void Settle() {
        // One answer can lead to another request, such as the reload after a show, so waiting and
        // draining are repeated. Five rounds are enough for the chains in these tests.
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(sdk->WaitIdle());
            engine::MainThreadQueue::Drain();
        }
    }
    std::vector<std::string> Take() {
        // A moved-from vector has no specified content, so it is cleared before new lines are
        // added.
        auto taken = std::move(lines);
        lines.clear();
        return taken;
    }
    // Counts only the lines since the last Take, and by exact match, so the answer to a request is
    // not counted with it.
    int Requests(const std::string& id) const {
        int count = 0;
        for (const auto& line : lines) {
            count += line == "requested " + id ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<engine::HeadlessMediationSdk> sdk;
    std::shared_ptr<ZkMaxSettings> settings = std::make_shared<ZkMaxSettings>();
    std::shared_ptr<MaxAdvertisingServiceImplementor> service;
    std::vector<std::string> lines;
};

TEST_F(MaxServiceTest, FailedLoadsBackOffTo64SecondsAndASuccessResetsTheCount) {
    // Only the interstitial keeps an id, so no other format can use up the queued failures.
    settings->RewardedId.clear();
    settings->BannerId.clear();
    Make();
    // Seven failures cover the load at the start and six retries. The seventh retry is the eighth
    // load and succeeds.
    sdk->FailNextLoads(7, {-1, "No fill", "waterfall empty"});
    service->Initialize();
    Settle();
    // The first load is requested before the start is reported, and its failure arrives after
    // both.
    EXPECT_EQ(Take(), (std::vector<std::string>{"requested inter-unit", "started 1",
                                                "respond inter-unit Error No fill Info: waterfall empty"}));
    // The wait doubles with each failure in a row, from 2 s up to 64 s, where it stays: the sixth
    // and the seventh are equal.
    for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        // A frame lasts 0.25 s, so a wait of 2 s is 8 frames: the first 7 must pass without a
        // request and the eighth must bring it.
        RunFrames(static_cast<int>(wait * 4) - 1, 0.25);
        EXPECT_EQ(Requests("inter-unit"), 0) << wait;
        RunFrame(0.25);
        EXPECT_EQ(Requests("inter-unit"), 1) << wait;
        // Settle delivers the result of this load, and a failure starts the next wait. Take then
        // drops the lines, so the next round counts from zero.
        Settle();
        Take();
    }
    auto& module = *service->InterstitialModule();
    EXPECT_TRUE(module.IsInterstitialAvailable());  // the eighth load came through
    EXPECT_EQ(module.RetryAttempt(), 0);
    sdk->FailNextLoads(1, {-1, "No fill", ""});
    module.Load();
    Settle();
    Take();
    // Seven frames are 1.75 s, just short of the first step of 2 s.
    RunFrames(7, 0.25);
    EXPECT_EQ(Requests("inter-unit"), 0);
    RunFrame(0.25);
    EXPECT_EQ(Requests("inter-unit"), 1) << "back to 2 s after a success";
    // A load while a retry waits replaces it: one load at a time.
    Settle();
    sdk->FailNextLoads(1, {-1, "No fill", ""});
    module.Load();
    Settle();
    module.Load();
    Settle();
    Take();
    // Forty frames are 10 s, far beyond the 2 s wait. The second load has already succeeded, so
    // any request seen here would come from the retry it should have replaced.
    RunFrames(40, 0.25);
    EXPECT_EQ(Requests("inter-unit"), 0);
}

TEST_F(MaxServiceTest, ARewardedVideoHidesOnceAtItsCloseSuccessWhenRewardedElseSkip) {
    Make();
    service->Initialize();
    Settle();
    Take();
    auto& rewarded = *service->RewardedModule();
    ASSERT_TRUE(rewarded.IsVideoAvailable());
    sdk->SetRewardGranted(true);
    rewarded.ShowVideo("Ticket");
    Settle();
    // At the close the module requests the next ad before it reports the hide, and the answer to
    // that request comes last. A handler of the hide event therefore runs while the reload is
    // still open.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"show rewarded-unit Success", "requested rewarded-unit",
                                        "hide rewarded-unit Success", "respond rewarded-unit Success"}));
    sdk->SetRewardGranted(false);
    rewarded.ShowVideo("Ticket");
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"show rewarded-unit Success", "requested rewarded-unit",
                                                "hide rewarded-unit Skip", "respond rewarded-unit Success"}));
    // An interstitial's close is a Skip; a show without a loaded ad reloads, then reports the error.
    auto& interstitial = *service->InterstitialModule();
    interstitial.ShowInterstitial("AfterResult");
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"show inter-unit Success", "requested inter-unit",
                                                "hide inter-unit Skip", "respond inter-unit Success"}));
    // The first show uses up the loaded ad. Without a Settle in between, the reload has no answer
    // yet, so the second show finds no ad.
    interstitial.ShowInterstitial("AfterResult");
    interstitial.ShowInterstitial("AfterResult");
    Settle();
    const auto after = Take();
    const std::vector<std::string> failure{
        "requested inter-unit", "show inter-unit Error Ad not ready Info: No ad is loaded for inter-unit"};
    // The two lines are searched for as neighbours, because the lines of the first show lie around
    // them.
    EXPECT_NE(std::search(after.begin(), after.end(), failure.begin(), failure.end()), after.end())
        << "a display failure reloads first, then reports the error";
}

TEST_F(MaxServiceTest, TheBannerIsCreatedWithItsParametersAndShownOnlyOnRequest) {
    struct Case {
        bool tablet;
        int phoneWidth;
        bool force;
        float width;
    };
    // On a phone the configured width is passed on, 0 included. A tablet ignores it and gets 728,
    // along with a height of 90 instead of 50.
    for (const auto& [tablet, phoneWidth, force, width] :
         {Case{false, 320, true, 320.0F}, Case{true, 320, false, 728.0F}, Case{false, 0, false, 0.0F}}) {
        sdk->SetTablet(tablet);
        settings->PhoneBannerWidth = phoneWidth;
        settings->ForceBanners = force;
        Make();
        service->BannerModule()->Load();
        Settle();
        const auto banner = sdk->Banner("banner-unit");
        ASSERT_TRUE(banner.has_value());
        EXPECT_TRUE(banner->created);
        // Loading alone leaves the banner hidden; it takes ShowBanner, further down, to make it
        // visible.
        EXPECT_FALSE(banner->visible);
        EXPECT_EQ(banner->position, engine::BannerPosition::BottomCenter);
        EXPECT_FLOAT_EQ(banner->width, width);
        EXPECT_EQ(banner->extraParameters,
                  (std::map<std::string, std::string>{{"adaptive_banner", "false"},
                                                      {"force_banner", force ? "true" : "false"},
                                                      {"should_stop_auto_refresh_on_ad_expand", "true"}}));
        EXPECT_EQ(service->BannerModule()->BannerHeight(), tablet ? 90 : 50);
        // A new SDK knows no banner yet, so the next case cannot pass on the one created here
        // under the same id.
        sdk = std::make_shared<engine::HeadlessMediationSdk>();
    }
    Make();
    service->BannerModule()->Load();
    Settle();
    service->BannerModule()->ShowBanner("Default");
    EXPECT_TRUE(sdk->Banner("banner-unit")->visible);
    service->BannerModule()->HideBanner();
    EXPECT_FALSE(sdk->Banner("banner-unit")->visible);
    Settle();  // the impression a shown banner pays arrives on the SDK's thread
}

TEST_F(MaxServiceTest, TheRevenueRecordKeepsItsOrderAndWritesMissingValuesAsNull) {
    // The record is built by static helpers without a service, so the SDK and the app version have
    // to be set on static state first.
    Modules::Max::ZkMaxManager::SetSdk(sdk);
    Modules::Max::MaxUtils::SetAppVersion("1.2.3");
    sdk->SetSdkKey("stand-in-key-42");
    sdk->InitializeSdk();
    Settle();
    engine::MediationAdInfo ad;
    ad.adUnitIdentifier = "inter-unit";
    ad.networkName = "Net";
    ad.placement = "AfterResult";
    ad.creativeIdentifier = "c1";
    ad.revenue = 0.0125;
    // The whole text is compared, which fixes the order of the keys too. The revenue is written as
    // a quoted string, and a missing value as a bare null, not as an empty string.
    EXPECT_EQ(Modules::Max::MaxUtils::GetRevenueInfo(A::AdModule::Interstitial, ad),
              R"({"ad_format":"Interstitial","country_code":"US","id":"c1","max_ad_unit_id":"inter-unit",)"
              R"("network_name":"Net","revenue":"0.0125","placement":"AfterResult","network_placement":null,)"
              R"("app_version":"1.2.3","user_segment":null,"waterfall_info_name":null,)"
              R"("waterfall_info_test_name":null})");
    ad.waterfallName = "W";
    ad.waterfallTestName = "T";
    const auto record = Modules::Max::MaxUtils::GetRevenueInfo(A::AdModule::RewardedVideo, ad);
    EXPECT_NE(record.find(R"("ad_format":"RewardedVideo")"), std::string::npos);
    // The closing brace in the searched text shows that the test name stays the last key when it
    // has a value.
    EXPECT_NE(record.find(R"("waterfall_info_name":"W","waterfall_info_test_name":"T"})"), std::string::npos);
}

TEST_F(MaxServiceTest, MissingSettingsOrKeyFailTheStartAndTheKeyIsNeverLogged) {
    auto sink = std::make_shared<CapturingSink>();
    // The sink is replaced before the first Make, so messages from building the services are
    // captured as well as those from starting them.
    auto previous = engine::Log::SetSink(sink);
    // Without settings the service has no modules, but it must still report the failed start
    // instead of staying silent.
    settings.reset();
    Make();
    EXPECT_TRUE(service->SupportedAdsModules().empty());
    service->Initialize();
    // These settings have a banner id but no key, which is the second way to fail.
    settings = std::make_shared<ZkMaxSettings>();
    settings->BannerId = "banner-unit";
    Make();
    service->Initialize();
    settings->SdkKey = "stand-in-key-42";
    // With the key present the start works. The banner keeps its id but is switched off.
    settings->IsBannerEnabled = false;
    Make();
    service->SetUserConsent(true);
    service->Initialize();
    Settle();
    engine::Log::SetSink(previous);
    // There is one report for each of the three starts and no request line, not even for the
    // banner id of the last one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"started 2", "started 2", "started 1"}));
    // The consent was given before Initialize and must have reached the SDK once the start is
    // over.
    EXPECT_TRUE(sdk->HasUserConsent());
    for (const auto& line : sink->lines) {
        EXPECT_EQ(line.find("stand-in-key-42"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

using Modules::Max::AtTrackingManager;
using Status = A::UserAuthorizationStatus;

class AtTrackingManagerTest : public NativeBridgeTesting::NativeBridgeFixture {
protected:
    void TearDown() override {
        // GameState is cleared by a static call, so what one test stores there does not reach the
        // next.
        Basement::GameState::Forget();
        NativeBridgeFixture::TearDown();
    }
};

TEST_F(AtTrackingManagerTest, TheStartReportsNotDeterminedOnceAndCompletesOnTheMainThreadLater) {
    AtTrackingManager manager;
    std::vector<std::string> calls;
    // The handler has to be added first, because the event is raised inside InitializeService.
    AtTrackingManager::OnAuthorizationStatusChange().Add(
        [&](Status status) { calls.push_back("change " + std::to_string(static_cast<int>(status))); });
    manager.InitializeService(Modules::General::Services::Container(),
                              engine::Delegate<void()>([&] { calls.push_back("complete"); }), {});
    // Only the status has been reported when the call returns. The completion callback must wait
    // for the next frame, so a caller can finish its own work before it runs.
    EXPECT_EQ(calls, std::vector<std::string>{"change 0"});
    RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"change 0", "complete"}));
    manager.SetAuthorizationStatus(Status::NotDetermined);  // unchanged: no event
    // Authorized has the integer value 3, hence the last line "change 3", and with it the
    // identifier counts as available.
    manager.SetAuthorizationStatus(Status::Authorized);
    EXPECT_TRUE(manager.IsIDFAAvailable());
    EXPECT_EQ(calls.back(), "change 3");
}

}  // namespace

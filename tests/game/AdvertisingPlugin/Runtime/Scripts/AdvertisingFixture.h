/*
 * Supplies fake ad services, settable game facts and a fixture that runs a real advertising
 * manager over them. A test sets readiness and facts, calls Start, asks the manager for ads and
 * then reads the recorded shows, callback results and analytics lines. Interstitial and rewarded
 * shows are only noted, so the test has to raise their outcome itself, whereas banners report
 * success at once. SetUp prepares the analytics manager and the recording processor before Start
 * can run, and TearDown destroys the advertising manager while its services and facts still exist.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ScopedFakeClock.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AbTest/DefaultAdvertisingTestData.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AdvertisingManager.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/BannerModuleImplementor.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/InterstitialModuleImplementor.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Implementors/RewardedVideoModuleImplementor.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/AnalyticsFixture.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/RecordingProcessor.h"

namespace AdvertisingTesting {

namespace A = Modules::General::Abstraction;
using A::AdActionResultType;
using A::AdModule;
using Result = AdActionResultType;

// Format modules whose readiness the test sets and whose shows it answers by hand.
class FakeInterstitial final : public Modules::Advertising::InterstitialModuleImplementor {
public:
    using InterstitialModuleImplementor::InterstitialModuleImplementor;
    bool IsInterstitialAvailable() const override { return ready; }
    // Writes the same flag that a test sets directly, so whichever wrote last decides the
    // readiness.
    void SetIsInterstitialAvailable(bool value) override { ready = value; }
    // Notes the placement and raises no event, so the ad counts as unanswered until the test
    // invokes the outcome.
    void ShowInterstitial(const std::string& placement) override { shows.push_back(placement); }
    bool ready = false;
    std::vector<std::string> shows;
};

// Works like the interstitial fake: a show stays open until the test answers it.
class FakeRewarded final : public Modules::Advertising::RewardedVideoModuleImplementor {
public:
    using RewardedVideoModuleImplementor::RewardedVideoModuleImplementor;
    bool IsVideoAvailable() const override { return ready; }
    void SetIsVideoAvailable(bool value) override { ready = value; }
    void ShowVideo(const std::string& placement) override { shows.push_back(placement); }
    bool ready = false;
    std::vector<std::string> shows;
};

// Unlike the two full-screen fakes, this one answers for itself, so tests need no extra step to
// finish showing or hiding a banner.
class FakeBanner final : public Modules::Advertising::BannerModuleImplementor {
public:
    using BannerModuleImplementor::BannerModuleImplementor;
    bool IsBannerAvailable() const override { return ready; }
    void SetIsBannerAvailable(bool value) override { ready = value; }
    void ShowBanner(const std::string& placement) override {
        shows.push_back(placement);
        // Raised inside the call and after the placement is noted, so a listener already sees this
        // show in the list.
        Invoke_OnAdShow(Result::Success, 0, {}, "banner-unit");
    }
    void HideBanner() override {
        ++hides;
        // The counter goes up even when no banner was shown before, so it counts calls to hide,
        // not banners that vanished.
        Invoke_OnAdHide(Result::Success, {}, "banner-unit");
    }
    bool ready = false;
    std::vector<std::string> shows;
    int hides = 0;
};

// An ad service with one module of each format, started with the status it is given.
class FakeAdService final : public A::IAdvertisingService {
public:
    // A status other than Success makes a service that reports that status as soon as it is
    // initialized.
    explicit FakeAdService(std::string serviceName,
                           A::InitializationStatus status = A::InitializationStatus::Success)
        : name(std::move(serviceName)), outcome(status) {}

    engine::Event<IInitializable&, A::InitializationStatus>& OnServiceInitialized() override {
        return started;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Reports before returning, in line with the false from IsAsyncInitializationEnabled; a
    // listener has to be attached before this call to hear it.
    void Initialize() override { started.Invoke(*this, outcome); }
    bool IsSupportedByCurrentPlatform() const override { return supported; }
    std::string ServiceName() const override { return name; }
    std::vector<std::shared_ptr<A::IEventAds>> SupportedAdsModules() const override {
        return {interstitial, rewarded, banner};
    }

    std::string name;
    A::InitializationStatus outcome;
    // Set it to false before Start to have the service declare the platform unsupported.
    bool supported = true;
    engine::Event<IInitializable&, A::InitializationStatus> started;
    // Each module receives a pointer to this service while the service is still being constructed;
    // the fields above are already initialized by then, since members are built in the order of
    // declaration.
    std::shared_ptr<FakeInterstitial> interstitial = std::make_shared<FakeInterstitial>(this);
    std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>(this);
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>(this);
};

// The game facts, set by the test; each read is counted.
class Facts final : public A::IAdvertisingNecessaryInfo {
public:
    bool IsSubscriptionActive() const override { return subscription; }
    bool IsNoAdsActive() const override { return noAds; }
    engine::Event<>& OnPurchasesListUpdate() override { return purchases; }
    bool IsPersonalDataDeleted() const override { return deleted; }
    engine::Event<>& OnPersonalDataDeletingDetect() override { return deleting; }
    int CurrentPlayerLevel() const override {
        // Counted even though the method is const, hence the mutable field; a test can tell from
        // it whether the level was read again or remembered.
        ++levelReads;
        return level;
    }
    engine::Event<int>& OnPlayerLevelUpdate() override { return levelUpdate; }

    // By default nothing stands against ads: no subscription, no purchase that removes them and no
    // deleted data. Changing a field raises no event, so a test invokes the matching one itself.
    bool subscription = false;
    bool noAds = false;
    bool deleted = false;
    int level = 5;
    mutable int levelReads = 0;
    engine::Event<> purchases;
    engine::Event<> deleting;
    engine::Event<int> levelUpdate;
};

// A device with the analytics pipeline recording every event, a frozen local clock and an ad
// manager over two fake services ("first", "second").
class AdvertisingFixture : public AnalyticsTesting::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Modules::General::Services::CreateServiceSingleton<A::IAnalyticsManager,
                                                           Modules::Analytics::AnalyticsManager>(
            std::make_shared<Modules::Analytics::AnalyticsManager>());
        processor = AnalyticsTesting::RegisterRecordingProcessor();
        // Puts the minimum below the default player level of 5; a test about the level limit
        // raises it before Start.
        data->minInterstitialLevel = 0;
    }
    void TearDown() override {
        // Destroyed here and not with the other members, so that the manager goes while the
        // analytics set up by the base fixture is still there.
        manager.reset();
        AnalyticsFixture::TearDown();
    }

    // Starts the manager and delivers the group's result.
    void Start(std::vector<std::shared_ptr<A::IAdvertisingService>> services = {},
               std::vector<std::shared_ptr<A::IAdvertisingAbTestData>> abData = {}) {
        // An empty list stands for the two default services, so Start cannot be used to run the
        // manager with no services at all; the same holds for the data below.
        if (services.empty()) {
            services = {first, second};
        }
        if (abData.empty()) {
            abData = {data};
        }
        manager->Initialize(services, facts, abData, {}, {});
        RunFrame();
    }
    // The names of the events sent so far ("max_video_show ad_counter=1 ..."), then forgotten.
    std::vector<std::string> Events(const std::string& containing = {}) {
        std::vector<std::string> lines;
        for (const auto& line : processor->calls) {
            if (containing.empty() || line.find(containing) != std::string::npos) {
                lines.push_back(line);
            }
        }
        // Forgets the lines that did not match as well. After Events("show"), a call with another
        // filter finds only what was sent since, so a test that needs several kinds should fetch
        // them all at once.
        processor->calls.clear();
        return lines;
    }
    // Takes the text after " key=" up to the next space. In "max_video_show ad_counter=1" the
    // match for ad_counter starts at 14, so the value starts at 14 + 10 + 2 = 26 and is "1". The
    // leading space keeps a key such as counter from matching inside ad_counter, and a value
    // containing a space is cut at it.
    static std::string Value(const std::string& line, const std::string& key) {
        const auto at = line.find(" " + key + "=");
        if (at == std::string::npos) {
            return "<none>";
        }
        const auto start = at + key.size() + 2;
        // For the last pair on the line find returns npos; the length is then far too large, and
        // substr stops at the end of the string.
        return line.substr(start, line.find(' ', start) - start);
    }
    // All callbacks made here append to the same list, so the results stand in the order in which
    // they arrive, whichever request they belong to.
    Modules::Advertising::AdvertisingManager::ResultCallback Record() {
        return Modules::Advertising::AdvertisingManager::ResultCallback(
            [this](Result result) { results.push_back(result); });
    }

    // Declared first, so the fixed time already holds while the members below are constructed and
    // lasts until they are destroyed.
    engine::ScopedFakeClock clock{engine::DateTime(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
    std::shared_ptr<AnalyticsTesting::RecordingProcessor> processor;
    std::shared_ptr<FakeAdService> first = std::make_shared<FakeAdService>("first");
    std::shared_ptr<FakeAdService> second = std::make_shared<FakeAdService>("second");
    std::shared_ptr<Facts> facts = std::make_shared<Facts>();
    std::shared_ptr<Modules::Advertising::DefaultAdvertisingTestData> data =
        std::make_shared<Modules::Advertising::DefaultAdvertisingTestData>();
    std::unique_ptr<Modules::Advertising::AdvertisingManager> manager =
        std::make_unique<Modules::Advertising::AdvertisingManager>();
    std::vector<Result> results;
};

}  // namespace AdvertisingTesting

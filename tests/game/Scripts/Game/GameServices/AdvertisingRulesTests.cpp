/*
 * Checks the game's own advertising rules on top of an ad manager whose SDK side is played by the
 * test. Manager answers each show request with a result chosen beforehand, while UiStandIn
 * supplies the active screen and records the popups opened. The tests change those inputs and
 * watch what the rules do: callbacks, popups, banner availability and sound volume. The remaining
 * tests cover remote settings, start-up without an A/B service and purchase notifications. The
 * services are found through the global Services registry, so what a test needs must be registered
 * before the call that uses it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RewardedVideoPlacementSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAdvertisingAbTestData.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/AdvertisingNecessaryGameData.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"

namespace {

namespace A = Modules::General::Abstraction;
using A::AdActionResultType;
using A::AdModule;
using Game::GameServices::AdvertisingServices::CustomAdvertisingManager;
using Modules::General::Services;
using Ui::UiManager::WindowType;

// The SDK manager's part, answered by the test: every show reports `next`.
class Manager final : public CustomAdvertisingManager {
public:
    // Respond, show and hide share one event object; the tests call the Controller_ handlers
    // directly and never raise it.
    engine::Event<AdModule, AdActionResultType>& OnAdRespond() override { return moduleEvent; }
    engine::Event<AdModule, AdActionResultType>& OnAdShow() override { return moduleEvent; }
    engine::Event<AdModule, AdActionResultType>& OnAdHide() override { return moduleEvent; }
    engine::Event<AdModule>& OnAdClick() override { return click; }
    engine::Event<A::InitializationStatus>& OnInitialized() override { return initialized; }
    void Initialize(const std::vector<std::shared_ptr<A::IAdvertisingService>>&,
                    const std::shared_ptr<A::IAdvertisingNecessaryInfo>&,
                    const std::vector<std::shared_ptr<A::IAdvertisingAbTestData>>&,
                    const std::vector<A::AdAvailabilityParameter>&,
                    const std::vector<A::AdPlacementModel>&) override {}
    void TryShowAdByModule(AdModule, const std::string&,
                           engine::Delegate<void(AdActionResultType)> callback) override {
        // The answer arrives inside the show call itself, so a test can check the results straight
        // after it without running frames.
        callback(next);
    }
    void TryHideAdByModule(AdModule, engine::Delegate<void(AdActionResultType)>) override {}
    bool IsAdModuleByPlacementAvailable(
        AdModule, const std::string&,
        engine::Delegate<void(AdModule, const std::string&, const std::string&)>) override {
        return true;
    }
    A::RewardedVideoPlacementSettings GetPlacementSettings(const std::string&) override { return {}; }
    void LockAd(AdModule, const std::string&) override {}
    void UnlockAd(AdModule, const std::string&) override {}
    bool IsSubscriptionShowing() const override { return false; }
    void SetIsSubscriptionShowing(bool) override {}
    std::shared_ptr<A::IAdvertisingService> GetService(Modules::General::Ioc::Type) override {
        return nullptr;
    }
    bool IsFullScreenAdShowing() const override { return false; }
    bool InitializeRequested() const override { return true; }
    void CreateInactivityTimer(engine::Delegate<bool()>) override {}
    // Stands for the base banner rule, which the game's rule has to respect besides its own
    // condition on the screen.
    bool IsBannerAvailable(const std::string&) override { return baseBanner; }

    AdActionResultType next = AdActionResultType::Success;
    bool baseBanner = true;
    engine::Event<AdModule, AdActionResultType> moduleEvent;
    engine::Event<AdModule> click;
    engine::Event<A::InitializationStatus> initialized;
};

class Screens final : public Ui::UiManager::IUiScreenManager {
public:
    WindowType ActiveScreenType() const override { return active; }
    WindowType active = WindowType::MainUi;
};

class Popups final : public Ui::UiManager::IUiPopupManager {
public:
    // Only the popup's type is kept, in the order of opening, so a test can check both which
    // popups came and how many.
    void Show(WindowType type, WindowType, float) override { shown.push_back(type); }
    std::vector<WindowType> shown;
};

class UiStandIn final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screens; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    // The getters return these same objects each time, so a change a test makes to the active
    // screen is seen by the next rule that asks.
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
};

class AdvertisingRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State is forgotten before the UI service is registered, and again in TearDown, and the
        // volume is reset both times because it is a static engine setting. No test inherits a
        // silenced game from another.
        Basement::GameState::Forget();
        engine::AudioListener::SetVolume(1.0f);
        // The registry gets the fixture's own instance, so the tests and the code under test look
        // at the same screens and popups.
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, UiStandIn>(ui);
    }
    void TearDown() override {
        Basement::GameState::Forget();
        engine::AudioListener::SetVolume(1.0f);
    }
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
    // The manager is built together with the fixture, before SetUp registers the UI service, so it
    // can only find that service later, when a call needs it.
    Manager manager;
};

TEST_F(AdvertisingRulesTest, NoInternetOpensThePopupAndStillAnswersTheCallback) {
    std::vector<AdActionResultType> results;
    auto record =
        CustomAdvertisingManager::ResultCallback([&](AdActionResultType r) { results.push_back(r); });
    // Each pass sets the answer first and then shows, because the callback reads next during the
    // call. Five shows must give five recorded results in the same order.
    for (auto result : {AdActionResultType::Error, AdActionResultType::Success, AdActionResultType::Skip,
                        AdActionResultType::NoInternet, AdActionResultType::NotAvailable}) {
        manager.next = result;
        manager.ShowRewardedVideo("Default", record);
    }
    EXPECT_EQ(results, (std::vector<AdActionResultType>{
                           AdActionResultType::Error, AdActionResultType::Success, AdActionResultType::Skip,
                           AdActionResultType::NoInternet, AdActionResultType::NotAvailable}));
    // Of the five results NoInternet alone opens a popup, so there is exactly one after the loop.
    EXPECT_EQ(ui->popups->shown, std::vector<WindowType>{WindowType::NoInternetPopup});
    manager.next = AdActionResultType::NoInternet;
    // An interstitial with the same answer still reaches the callback but opens nothing: the popup
    // count stays at 1. The popup belongs to videos the player asked for by ShowRewardedVideo.
    manager.ShowInterstitial("AfterResult", record);
    EXPECT_EQ(results.back(), AdActionResultType::NoInternet);
    EXPECT_EQ(ui->popups->shown.size(), 1u);
}

TEST_F(AdvertisingRulesTest, TheBannerRuleHoldsOnlyOnTheMainHudAndUnderTheBaseRule) {
    manager.FillPreDefinedAvailabilityParameters();
    // The game's rule replaces the SDK's "Default" banner rule.
    const auto& rule =
        manager.AdAvailabilityParameters().GetAdAvailabilityParameter(AdModule::Banner, "Default");
    EXPECT_EQ(rule.ParameterModule(), AdModule::Banner);
    EXPECT_EQ(rule.ParameterName(), "Default");
    // This is the largest 32-bit signed integer, so no other int priority can rank above the
    // game's rule.
    EXPECT_EQ(rule.Priority(), 2147483647);
    EXPECT_TRUE(rule.IsAvailable("Default"));
    manager.baseBanner = false;
    EXPECT_FALSE(rule.IsAvailable("Default"));
    manager.baseBanner = true;
    // The base rule is true again here, so the refusals that follow come from the screen alone.
    // None, the case of no active window, counts as not being on the main HUD.
    ui->screens->active = WindowType::Menu;
    EXPECT_FALSE(rule.IsAvailable("Default"));
    ui->screens->active = WindowType::None;
    EXPECT_FALSE(rule.IsAvailable("Default"));
}

TEST_F(AdvertisingRulesTest, FullScreenAdsSilenceTheGameWhileShownAndEveryHideRestoresIt) {
    std::vector<bool> banner;
    manager.BannerActivityChanged() +=
        engine::Delegate<void(bool)>([&](bool shown) { banner.push_back(shown); });
    // A show that reports an error never covered the game, so muting on it would leave the sound
    // off with no hide to bring it back.
    manager.Controller_OnAdShow(AdModule::Interstitial, AdActionResultType::Error, 0, "", "", "AfterResult");
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);  // failed to show: as it was
    manager.Controller_OnAdShow(AdModule::RewardedVideo, AdActionResultType::Success, 0, "", "", "Default");
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    // The hide itself reports an error, yet the volume returns: sound depends on the ad being
    // gone, not on how it ended.
    manager.Controller_OnAdHide(AdModule::RewardedVideo, AdActionResultType::Error, "", "");
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
    manager.Controller_OnAdShow(AdModule::Banner, AdActionResultType::Success, 0, "", "", "Default");
    manager.Controller_OnAdHide(AdModule::Banner, AdActionResultType::Success, "", "");
    // The list holds just the banner's show and hide, so the interstitial and rewarded video calls
    // above raised nothing on this event.
    EXPECT_EQ(banner, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

TEST_F(AdvertisingRulesTest, RemoteAdvertisingValuesAreCheckedOnTheWayIn) {
    Game::GameServices::AbTestServices::InGameAdvertisingAbTestData data;
    // A fresh record already holds usable defaults; these are the values that must survive when a
    // remote one is rejected.
    EXPECT_EQ(data.minLevelForBannerShowing(), 1);
    EXPECT_FLOAT_EQ(data.delayBetweenInterstitials(), 60.0f);
    EXPECT_FLOAT_EQ(data.advertisingAvailabilityEventInfo().at(AdModule::Interstitial), 15.0f);
    EXPECT_TRUE(data.maxWaterfallKeywords().empty());

    // Builds 60 keywords, the first of them 100 characters long, to go over both the limit on the
    // count and the limit on the length.
    std::string keywords = "[";
    for (int i = 0; i < 60; ++i) {
        // The comma goes before every keyword except the first, since JSON allows no trailing
        // comma.
        keywords += std::string(i ? "," : "") + "\"" +
                    (i == 0 ? std::string(100, 'k') : "w" + std::to_string(i)) + "\"";
    }
    keywords += "]";
    const engine::Json json =
        engine::Json::parse(R"({"minLevelForBannerShowing": 3, "delayBetweenInterstitials": -5,
        "delayBetweenInactivityInterstitials": 12.5, "advertisingAvailabilityEventInfo": {"2": 20, "4": -1, "9": 3},
        "maxWaterfallKeywords": )" +
                            keywords + "}");
    engine::ContentReader reader("remote", json);
    reader.Read(data);
    EXPECT_EQ(data.minLevelForBannerShowing(), 3);
    EXPECT_FLOAT_EQ(data.delayBetweenInterstitials(), 60.0f);  // negative: kept
    EXPECT_FLOAT_EQ(data.delayBetweenInactivityInterstitials(), 12.5f);
    // Key 2 is the interstitial's entry, which goes from its default of 15 to 20. The banner's
    // entry reads 5 rather than the negative number sent along with it.
    EXPECT_FLOAT_EQ(data.advertisingAvailabilityEventInfo().at(AdModule::Interstitial), 20.0f);
    EXPECT_FLOAT_EQ(data.advertisingAvailabilityEventInfo().at(AdModule::Banner), 5.0f);
    EXPECT_EQ(data.advertisingAvailabilityEventInfo().size(), 3u);
    // The 60 keywords are cut to 50 and the 100-character one to 64. It is still at the front, so
    // an overlong keyword is shortened in place, not discarded.
    ASSERT_EQ(data.maxWaterfallKeywords().size(), 50u);
    EXPECT_EQ(data.maxWaterfallKeywords().front().size(), 64u);
    // Infinity would pass a plain test for a negative number and NaN fails every comparison, so
    // the setter has to check for finite values explicitly. Both leave the 60 seconds as they
    // were.
    data.SetDelayBetweenInterstitials(std::numeric_limits<float>::infinity());
    data.SetDelayBetweenInterstitials(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(data.delayBetweenInterstitials(), 60.0f);
}

TEST_F(AdvertisingRulesTest, WithoutAnAbServiceTheGameRecordStaysEmptyAndStartUpGoesOn) {
    Game::GameServices::AbTestServices::AbTestDataService service;
    Modules::General::Ioc::ServiceContainer container;
    bool completed = false;
    // No A/B service was registered, so there is nothing to read. The completion callback must run
    // all the same, or whatever waits for this service at start-up would never continue.
    service.InitializeService(container, engine::Delegate<void()>([&] { completed = true; }), {});
    EXPECT_TRUE(completed);
    EXPECT_EQ(service.inGameAbTestData, nullptr);
}

TEST_F(AdvertisingRulesTest, EveryPurchaseResultAndRestoreTellsTheAdManager) {
    auto store = std::make_shared<MetaStandIns::Store>();
    Game::GameServices::AdvertisingServices::AdvertisingNecessaryGameData data;
    // Counts the notifications; the single subscription is made before any listener exists, so
    // none can be missed.
    int updates = 0;
    data.OnPurchasesListUpdate() += engine::Delegate<void()>([&] { ++updates; });
    // Calling this without a store must neither fail nor block a later attempt, and the next call
    // is the one that connects.
    data.InitListeners();  // no store yet: nothing
    Services::CreateServiceSingleton<A::IStoreManager, MetaStandIns::Store>(store);
    data.InitListeners();
    // Both events carry a null result, so the listener has to pass the news on without looking
    // inside it. One purchase and one restore make 2; a doubled subscription would make 4.
    store->purchase.Invoke(nullptr);  // a failed purchase counts too
    store->restore.Invoke(nullptr);
    EXPECT_EQ(updates, 2);
    // No player data is registered in this test, so these are the answers given when there is
    // nothing to read.
    EXPECT_FALSE(data.IsPersonalDataDeleted());
    EXPECT_EQ(data.CurrentPlayerLevel(), 0);
}

}  // namespace

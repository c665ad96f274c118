/*
 * Runs the game's start-up over small queue configurations and checks what it leaves behind:
 * registered services, log lines, the loading screen and the scene view. Most tests write a
 * configuration, call Boot, which loads the scene and runs the start-up frame, and then read the
 * captured log or the global locator. The configuration has to be on disk before Boot. Work that
 * is due later is reached by running further frames by hand, so the number of RunFrame calls is
 * part of what a test states. A stopped start is checked in the log and in the status text on the
 * screen.
 */
#include <gtest/gtest.h>

#include "engine/scene/Application.h"
#include "engine/ui/Text.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestServiceSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/AdvertisingNecessaryGameData.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsService.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneService.h"
#include "game/Scripts/Game/GameServices/TobbleServices/TobbleSpeechService.h"
#include "game/Scripts/Game/GameServices/UiServices/UiService.h"
#include "game/Scripts/Game/GameServices/WeaponServices/WeaponCooldownManager.h"
#include "game/Scripts/Initial/Bootstrapper.h"
#include "tests/game/Scripts/Initial/StartupFixture.h"

namespace StartupTests {
namespace {

namespace Abstraction = Modules::General::Abstraction;
using Initial::AppStart;

// Answers null both when the loading screen has no such object and when the object carries no
// Text, so callers assert on the result before they read from it.
engine::Text* StatusLine() {
    engine::GameObject* status =
        engine::GameObject::Find("UiContainer/LoadingScreenCanvas/LoadingScreen(Clone)/_Status");
    return status != nullptr ? status->GetComponent<engine::Text>() : nullptr;
}

// The hub's own container holds its three singletons; the speech getter answers the same object on
// every call, while the game's user-interface service and cooldown manager stay the ones the
// start-up queue registers in the global locator.
TEST_F(StartupTest, TheHubsOwnContainerHoldsTheSpeechUiAndCooldownSingletons) {
    using Extension = Modules::General::Ioc::ServiceProviderExtension;
    using Game::GameServices::GameServicesHub;
    namespace WeaponServices = Game::GameServices::WeaponServices;
    auto& container = GameServicesHub::Instance().ServiceContainer();
    // The cast gives null for an absent service as well as for one of another class, so one check
    // covers both the registration and the concrete type behind the interface.
    EXPECT_NE(std::dynamic_pointer_cast<Game::GameServices::UiServices::UiService>(
                  Extension::GetService<Game::GameServices::UiServices::IUiService>(container)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<WeaponServices::WeaponCooldownManager>(
                  Extension::GetService<WeaponServices::IWeaponCooldownManager>(container)),
              nullptr);
    const auto speech = GameServicesHub::TobbleSpeechService();
    // This has to stop the test on null: the comparison below would also hold between two null
    // pointers and would then prove nothing about a shared object.
    ASSERT_NE(std::dynamic_pointer_cast<Game::GameServices::TobbleServices::TobbleSpeechService>(speech),
              nullptr);
    EXPECT_EQ(GameServicesHub::TobbleSpeechService(), speech);
    // No queue has run here, since the test does not call Boot. The static getter therefore
    // answers null although the container checked above holds such an object.
    EXPECT_EQ(GameServicesHub::UiService(), nullptr)
        << "the hub's own user-interface service is not the game's";
    EXPECT_EQ(GameServicesHub::WeaponCooldownManager(), nullptr);
}

// The configuration lists the services as 102, scene, -5, 10, while the log must show -5, 10, 102.
// The order thus comes from the number in each service's attribute and not from the position in
// the file.
TEST_F(StartupTest, ServicesStartInOrderThenCompletionRunsInOrder) {
    WriteConfiguration({NameOf<LateService>(), NameOf<Game::GameServices::SceneServices::SceneService>(),
                        NameOf<EarlyService>(), NameOf<ConfigService>()});
    Boot();

    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::NeverSleep);
    const auto steps = Steps();
    // The texts are matched as parts of log lines, one after the other, so unrelated lines may
    // stand between them. The view's marker comes last and also tells that the loading screen was
    // already gone.
    EXPECT_TRUE(InOrder(steps, {"[Test] init -5", "[Test] init 10", "[Test] init 102", "IContextService",
                                "IUiService", "LevelService", "OfferService", "KoService", "BloodService",
                                "PurchasesService", "PercentWeaponsService", "SlotsRouletteService",
                                "[Test] InitializeScene, loading screen gone"}));
    // A separate call searches from the first step again, so this line is required to exist but
    // its place among the steps above is left open.
    EXPECT_TRUE(
        InOrder(steps, {"player collections (Offers, CurrencyWeapons, FragmentWeapons, DailyRewardWeapons, "
                        "RealCurrencyWeapons, WatchAdWeapons, SocialNetWeapons, SlotsWeapons, "
                        "ActivatedWeapons)"}));
    EXPECT_NE(AppStart::gameSceneView(), nullptr);

    // Notifications come after one whole UPDATE-loop pass has followed the completion (the rest of
    // the frame in which the queue completed), not awaited by the start.
    EXPECT_FALSE(log->Contains("NotificationsService"));
    // The configuration has no notifications service, so the warning is the sign that the delayed
    // step ran, and that it ran in this frame and not within Boot.
    RunFrame();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "NotificationsService is not registered"));
    RunFrame();
    EXPECT_EQ(engine::GameObject::Find("UiContainer/LoadingScreenCanvas/LoadingScreen(Clone)"), nullptr)
        << "the loading screen is gone";
}

// The registered notifications service is initialised on the frame after the completion, after
// the scene view.
TEST_F(StartupTest, NotificationsServiceIsInitialisedAFrameAfterTheSceneView) {
    WriteConfiguration({NameOf<Game::GameServices::Notifications::NotificationsService>(),
                        NameOf<Game::GameServices::SceneServices::SceneService>()});
    Boot();
    // The view was initialised within Boot while the notifications service had logged nothing yet;
    // together with the check after the next frame this fixes their order.
    ASSERT_TRUE(log->Contains("[Test] InitializeScene"));
    EXPECT_FALSE(log->Contains("[NotificationsService]"));
    RunFrame();
    EXPECT_TRUE(log->Contains("[NotificationsService] no INotificationManager")) << "its Initialize ran";
    EXPECT_FALSE(log->Contains("NotificationsService is not registered"));
}

// Exit ends the futures start-up left running, while their loops still exist; released at static
// destruction instead, they would leave loops that are gone (a quit on the first frame crashed).
TEST_F(StartupTest, ExitEndsTheFuturesStartUpLeftRunning) {
    WriteConfiguration({NameOf<Game::GameServices::Notifications::NotificationsService>(),
                        NameOf<Game::GameServices::SceneServices::SceneService>()});
    Boot();
    // With the same configuration the test above sees the service's log line in the frame after
    // Boot. Exit comes before that frame, so the silence afterwards is its effect.
    AppStart::Exit();
    RunFrame();
    EXPECT_FALSE(log->Contains("[NotificationsService]")) << "the pending notifications step was cancelled";
}

TEST_F(StartupTest, SettingsAreRegisteredWithTheSameAbRecordsForEveryReader) {
    // An empty list still writes a configuration file, so the start does not stop at the check for
    // it. With no service in the queue, the settings found below come from the start itself.
    WriteConfiguration({});
    Boot();
    using Modules::General::Services;
    EXPECT_NE(Services::GetService<Abstraction::IAnalyticsManagerSettings>(), nullptr);
    EXPECT_NE(Services::GetService<Abstraction::IAdvertisingManagerSettings>(), nullptr);
    EXPECT_NE(Services::GetService<Abstraction::IPurchaseAnalyticsParameters>(), nullptr);
    const auto abSettings = std::dynamic_pointer_cast<AbTest::ApiClient::V2::AbTestServiceSettings>(
        Services::GetService<Abstraction::IAbTestServiceSettings>());
    ASSERT_NE(abSettings, nullptr);
    EXPECT_EQ(abSettings->ProjectName(), "vellin-quarb-tobble");
    EXPECT_EQ(abSettings->ManifestRequestingTimeout(), 3);
    const auto data = abSettings->TestData();
    // Shared pointers compare by address, so the vectors are equal when they hold the same four
    // objects in the same order; equal copies of the records would fail.
    const std::vector<std::shared_ptr<Abstraction::IAbTestData>> expected = {
        AppStart::remoteAvailabilityAbTestData(), AppStart::inGameAbTestData(),
        AppStart::adRevenueAbTestData(), AppStart::inGameAdvertisingAbTestData()};
    EXPECT_EQ(data, expected) << "regional availability, in-game, ad revenue, in-game advertising";
    EXPECT_TRUE(AppStart::inGameAbTestData()->isFirstLaunchSubscriptionAvailable);
    EXPECT_TRUE(AppStart::inGameAbTestData()->isSubscriptionAvailable);

    const auto adSettings = Services::GetService<Abstraction::IAdvertisingManagerSettings>();
    EXPECT_NE(
        std::dynamic_pointer_cast<Game::GameServices::AdvertisingServices::AdvertisingNecessaryGameData>(
            adSettings->AdvertisingInfo()),
        nullptr)
        << "the game's own provider of ad facts";
    const auto adData = adSettings->AbTestData();
    // Stops the test unless there is exactly one record, because the next check reads index 0.
    ASSERT_EQ(adData.size(), 1u);
    // The cast brings the game's record to the interface type the settings hold, so that two
    // pointers of one type are compared by address.
    EXPECT_EQ(adData[0], std::static_pointer_cast<Abstraction::IAdvertisingAbTestData>(
                             AppStart::inGameAdvertisingAbTestData()))
        << "the same object the A/B service fills";
}

TEST_F(StartupTest, MissingConfigurationSaysSoOnTheLoadingScreen) {
    // No WriteConfiguration comes first: the fixture's Resources folder is new and holds no queue
    // configuration, which is the case under test.
    Boot();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "'InitializationQueueConfiguration' is missing"));
    EXPECT_NE(Modules::General::Services::GetService<Abstraction::IAnalyticsManagerSettings>(), nullptr)
        << "the settings are registered before the check";
    RunFrames(3);
    // The start stopped before its completion, so the loading screen is still up after three more
    // frames and can carry the message to the player.
    ASSERT_NE(AppStart::loadingScreen(), nullptr);
    engine::Text* status = StatusLine();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->GetGameObject().ActiveSelf());
    EXPECT_NE(status->GetText().find("InitializationQueueConfiguration"), std::string::npos);
    EXPECT_FALSE(log->Contains("InitializeScene"));
}

TEST_F(StartupTest, FailingServiceStopsTheQueueVisiblyAndAWarningDoesNot) {
    // The orders are -5, 50 and 102, so the failing service sits between the other two: the first
    // must have run and the last must not.
    WriteConfiguration({NameOf<EarlyService>(), NameOf<FailingService>(), NameOf<LateService>()});
    Boot();
    RunFrames(3);
    EXPECT_TRUE(log->Contains("[Test] init -5"));
    EXPECT_FALSE(log->Contains("[Test] init 102")) << "the queue stops at the failure";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Tests.FailingService reported Failed"));
    engine::Text* status = StatusLine();
    ASSERT_NE(status, nullptr);
    // The player sees the same words as the log, including the name of the service that failed.
    EXPECT_NE(status->GetText().find("Tests.FailingService reported Failed"), std::string::npos);
    EXPECT_FALSE(log->Contains("InitializeScene"));
}

TEST_F(StartupTest, WarningServiceLetsTheQueueGoOn) {
    // WarningService has order 50 like FailingService and answers through the same delegate; the
    // status alone makes the queue go on to 102 and the scene.
    WriteConfiguration({NameOf<WarningService>(), NameOf<LateService>(),
                        NameOf<Game::GameServices::SceneServices::SceneService>()});
    Boot();
    EXPECT_TRUE(InOrder(Steps(), {"[Test] init 50", "[Test] init 102", "[Test] InitializeScene"}));
    EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "start-up cannot finish"));
}

TEST_F(StartupTest, OtherActiveSceneGetsNoSceneView) {
    WriteConfiguration({NameOf<Game::GameServices::SceneServices::SceneService>()});
    // Boot cannot be used here because it loads the "Game" scene. The small scene brings its own
    // entry object with a view, so a view is there to be found, and a Bootstrapper to set off the
    // start.
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {
        engine::GameObject::Create("[Entry]")->AddComponent<RecordingView>();
        engine::GameObject::Create("Bootstrapper")->AddComponent<Initial::Bootstrapper>();
    });
    engine::SceneManager::LoadSceneNow("Menu");
    RunFrame();
    EXPECT_TRUE(log->Contains("ZkPromoFetchManager")) << "the completion ran";
    // The longer text fits the recording view's own line, so another line that just mentions
    // InitializeScene does not fail the check.
    EXPECT_FALSE(log->Contains("InitializeScene, loading")) << "only \"Game\" has scene data";
    EXPECT_EQ(AppStart::gameSceneView(), nullptr);
}

}  // namespace
}  // namespace StartupTests

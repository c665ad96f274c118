/*
 * Runs the A/B test service on settings that take the manifest from a packed resource instead of a
 * server. Launch builds the settings, hands over one advertising record and pumps until the
 * completion callback fires; the tests then read the group name, the recorded events and that same
 * record, which the service fills in place. The resources path and the loaded resources are
 * process-wide state, so both are set up before a launch and put back afterwards. Further tests
 * check the dumped configuration template, the text of the example logger and the demo controller,
 * which works on the static service instance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "game/AbTestPlugin/Demo/AnalyticsService.h"
#include "game/AbTestPlugin/Demo/V2/DemoController.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/TestApiClient.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAdvertisingAbTestData.h"
#include "tests/game/AbTestPlugin/Runtime/Service/AbTestFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using AbTest::AbTestService;
using AbTest::ApiClient::V2::AbTestServiceSettings;
using Game::GameServices::AbTestServices::InGameAdvertisingAbTestData;
namespace A = Modules::General::Abstraction;

// The service started on settings that name a packed test manifest, with resources of its own.
class TestManifestTests : public AbTestTesting::AbTestFixture {
protected:
    void SetUp() override {
        AbTestFixture::SetUp();
        AbTest::AbTestDataBinding::BindRecord<InGameAdvertisingAbTestData>();
        // The path is set before the unload, so a manifest loaded by an earlier test cannot answer
        // in place of what this temporary folder holds, even when it holds nothing.
        engine::ApplicationPaths::SetResourcesPath(resources.Path().string());
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: resources loaded from the temporary folder are
        // dropped before the default paths return, and the base fixture goes last.
        engine::Resources::UnloadAll();
        engine::ApplicationPaths::ResetToDefaults();
        AbTestFixture::TearDown();
    }
    // Starts a service on the test-manifest settings; the milliseconds the start took.
    long long Launch() {
        auto settings = std::make_shared<AbTestServiceSettings>(
            AbTest::ApiClient::V2::TestApiClient::DefaultResourceName);
        settings->SetEventLogger(logger);
        settings->SetTestData({advertising});
        service = std::make_shared<AbTestService>();
        bool completed = false;
        const auto start = std::chrono::steady_clock::now();
        // The delegate writes to a local of this function, so the wait on the next line has to see
        // it fire before Launch can return.
        service->Initialize(settings, engine::Delegate<void()>([&completed] { completed = true; }));
        // A non-fatal check, because gtest allows the fatal ASSERT macros only in functions that
        // return void, and this one returns the elapsed time.
        EXPECT_TRUE(Until([&] { return completed; }));
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    }

    TobbleTestSupport::TempFolder resources;
    std::shared_ptr<InGameAdvertisingAbTestData> advertising =
        std::make_shared<InGameAdvertisingAbTestData>();
    std::shared_ptr<AbTestService> service;
};

TEST_F(TestManifestTests, ThePackedManifestIsJoinedAfterTheWaitWithoutTheNetwork) {
    engine::File::WriteAllText(resources / "ab_manifest_test.json", SampleManifest());
    // Only a lower bound is checked: it shows that the start really waits, while a slow machine
    // cannot fail the test.
    EXPECT_GE(Launch(), 950);
    const std::string group = service->CurrentGroupName();
    // The draw is not seeded here, so either group is accepted and the expected delay follows from
    // the name: 20 for fast_ads, 90 for slow_ads.
    ASSERT_TRUE(group == "fast_ads" || group == "slow_ads") << group;
    EXPECT_EQ(advertising->delayBetweenInterstitials(), group == "fast_ads" ? 20.0f : 90.0f);
    EXPECT_TRUE(server.Requests().empty());
    // Fatal, because the next line indexes the first event and would read past the end of an empty
    // vector.
    ASSERT_EQ(logger->Names(), std::vector<std::string>{"ab_test_join"});
    EXPECT_EQ(logger->events[0].parameters[2].second, "0");
}

TEST_F(TestManifestTests, WithoutTheResourceTheDeviceGetsTheDefaultManifest) {
    // No file was written to the resources folder, so this start finds no manifest; its duration
    // is of no interest here.
    Launch();
    EXPECT_EQ(service->CurrentGroupName(), "hardcoded");
    ASSERT_EQ(logger->Names(), std::vector<std::string>{"ab_test_join"});
    EXPECT_EQ(logger->events[0].parameters[2].second, "1") << "answered 400: an error";
}

TEST_F(TestManifestTests, TheConfigurationTemplateMergesTheObjectsAndIsAppended) {
    const std::string path = resources / AbTestService::ConfigTemplateFileName;
    // This text is nine characters long with its line break, which is why the JSON is parsed from
    // offset 9 further down.
    engine::File::WriteAllText(path, "previous\n");
    AbTest::AbTestDataBinding::BindRecord<AbTest::Demo::V2::GameTestData>();
    auto game = std::make_shared<AbTest::Demo::V2::GameTestData>();
    // Differs from the default of 3, so finding 5 in the output proves that the dump reads this
    // object's values.
    game->MatchesBetweenInterstitials = 5;
    auto first = std::make_shared<A::ModulesSamplingAbTestData>();
    auto second = std::make_shared<A::ModulesSamplingAbTestData>();
    A::ModulesSamplingAbTestData::PerModule one;
    // The two sampling records overlap on purpose: percents 10 and 30 must give a single number,
    // and the lists {a, b} and {b, c} share b, so a plain concatenation would show it twice.
    one.Add("Firebase", std::make_shared<A::SamplingAbTestData>(10, std::vector<std::string>{"a", "b"}));
    first->SetSamplingTestDataPerModule(std::move(one));
    A::ModulesSamplingAbTestData::PerModule two;
    two.Add("Firebase", std::make_shared<A::SamplingAbTestData>(30, std::vector<std::string>{"b", "c"}));
    second->SetSamplingTestDataPerModule(std::move(two));
    second->SetIsSamplingMigrationAllowed(true);

    // The order counts: the expected percent of 30 comes from the later of the two sampling
    // records, with an unrelated record standing between them.
    AbTestService::DumpTestsData(path, {first, game, second});
    const std::string text = engine::File::ReadAllText(path);
    ASSERT_EQ(text.rfind("previous\n", 0), 0u) << "appended to what the file held";
    const engine::Json merged = engine::Json::parse(text.substr(9));
    // Only the second record allows migration, so its value has to replace the false that the
    // first one brings.
    EXPECT_EQ(merged["IsSamplingMigrationAllowed"], true);
    const engine::Json& firebase = merged["SamplingTestDataPerModule"]["Firebase"];
    EXPECT_EQ(firebase["SamplingDropPercent"], 30);
    EXPECT_EQ(firebase["SamplingDropEvents"], (engine::Json{"a", "b", "c"})) << "arrays as a union";
    EXPECT_EQ(merged["MatchesBetweenInterstitials"], 5);
    // The test never sets this value, so it shows that untouched defaults are written to the
    // template too.
    EXPECT_EQ(merged["isNeedShowInactivityInterstitial"], false);
}

TEST(AbTestDemo, TheExampleLoggerDescribesEventsWithAndWithoutParameters) {
    A::EventParameters parameters;
    EXPECT_EQ(AbTest::Demo::AnalyticsService::Describe("ab_test_exit", parameters),
              "log event 'ab_test_exit");
    // The expected text lists the parameters in the order they are added here.
    parameters.Add("af_param_group", "fast_ads");
    parameters.Add("af_param_hc", "0");
    EXPECT_EQ(AbTest::Demo::AnalyticsService::Describe("ab_test_join", parameters),
              "log event 'ab_test_join' (af_param_group = 'fast_ads', af_param_hc = '0')");
}

TEST_F(TestManifestTests, TheDemoControllerStartsTheStaticInstanceWithItsDefaults) {
    // A local of the test body, so the engine is destroyed before the fixture's TearDown runs; it
    // has to exist before the scene and the game object are created.
    std::optional<engine::Engine> engine;
    engine.emplace();
    engine::SceneManager::CreateScene("Demo");
    auto* controller =
        engine::GameObject::Create("AbTestDemo")->AddComponent<AbTest::Demo::V2::DemoController>();
    ASSERT_TRUE(Until([] { return AbTestService::Instance().IsReady(); }));
    ASSERT_NE(controller->TestData(), nullptr);
    // Compares pointers, not contents: the service must hand out the very record that the
    // controller holds.
    EXPECT_EQ(AbTestService::Instance().GetTestData<AbTest::Demo::V2::GameTestData>(),
              controller->TestData());
    EXPECT_EQ(controller->TestData()->ToString(),
              "MinLevelForInterstitialShowing = 4\nMatchesBetweenInterstitials = "
              "3\nDelayBetweenInterstitials = 60\n"
              "MinLevelForBannerShowing = 2\nAllowsInterstitialAfterResult = False\n"
              "AllowsInterstitialAfterBackground = False\nAllowsInactivityInterstitial = False");
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AdSources/AdSources.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/ApiClient.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Cache/ContentProvider.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace {

using namespace Modules::CrossPromo;

// An in-game video source over the real cache and client, against the loopback server.
class AdSourcesTest : public NetworkTesting::NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        server.Enqueue("/api/promotions/v2/grouped", 200, "{}");
        client = std::make_shared<ApiClient>(server.Url("/api"), "app", "key");
        client->SetAbTest(std::make_shared<CrossPromoAbTestData>());
        client->Connect();
        ASSERT_TRUE(Until([&] { return client->IsReady(); }));
        cache = std::make_shared<ContentProvider>((folder / "cache").string(), client);
    }
    // What a test started ends here: a cycle or connection left waiting would keep its coroutine,
    // and everything it holds, alive past the test.
    void TearDown() override {
        if (director) {
            const auto shutdown = director->ShutdownLoadingCycle();
            EXPECT_TRUE(Until([&] { return shutdown.IsCompleted(); }));
        }
        client->Disconnect();
        EXPECT_TRUE(Until([&] { return client->Status() == ConnectionStatus::Disconnected; }));
        director.reset();
        source.reset();
        cache.reset();
        client.reset();
        NetworkServicesFixture::TearDown();
    }
    void Configure(const std::vector<std::pair<std::string, int>>& videos) {
        engine::Json promotions = engine::Json::array();
        for (const auto& [path, priority] : videos) {
            promotions.push_back({{"AppName", path},
                                  {"Priority", priority},
                                  {"Arts", {{{"ContentType", "VIDEO"}, {"PortraitUrl", server.Url(path)}}}}});
        }
        configuration =
            std::make_shared<AdSourcesConfiguration>(engine::Json{{"xPromo_Window", promotions}}.dump());
        source->Configure(*configuration);
        director->StartLoadingCycle(cache);
    }

    std::shared_ptr<ApiClient> client;
    std::shared_ptr<ContentProvider> cache;
    std::shared_ptr<AdSourcesConfiguration> configuration;
    std::shared_ptr<InGameVideoAdSource> source = std::make_shared<InGameVideoAdSource>();
    std::unique_ptr<AdSourceDirector> director = std::make_unique<AdSourceDirector>(source);
};

// The priority-1 promotion is prepared first; a check-out empties the prepared slot, a second
// request meanwhile is Busy, and the next promotion is prepared while the first is on screen; the
// first's result closes it once and gives its file back.
TEST_F(AdSourcesTest, OneAdIsPreparedWhileAnotherIsOnScreen) {
    server.Enqueue("/two.mp4", 200, "two");
    server.Enqueue("/one.mp4", 200, "one");
    Configure({{"/two.mp4", 2}, {"/one.mp4", 1}});
    ASSERT_TRUE(Until([&] { return source->IsAdAvailable(); }));
    const auto first = source->CheckoutAdContentToShowInternal("MainMenu");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AdData().AppName(), "/one.mp4");
    EXPECT_EQ(first->VideoFile()->ReferenceCount(), 2) << "the cache's and the ad's";
    std::vector<AdImpressionStatus> answers;
    source->ShowAd("MainMenu", [&](const AdImpressionResult& result) { answers.push_back(result.Status); });
    EXPECT_EQ(answers, std::vector<AdImpressionStatus>{AdImpressionStatus::Busy});
    ASSERT_TRUE(Until([&] { return source->IsAdAvailable(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(source->IsShowing());

    const auto video = first->VideoFile();
    first->SetImpressionResult(AdImpressionResult(AdImpressionStatus::Ok, "MainMenu"));
    first->SetImpressionResult(AdImpressionResult(AdImpressionStatus::Ok, "MainMenu"));
    EXPECT_FALSE(source->IsShowing());
    EXPECT_EQ(video->ReferenceCount(), 1) << "given back once";
}

// Shutting down during a download cancels it and clears both slots; a start afterwards starts a new
// cycle.
TEST_F(AdSourcesTest, ShuttingDownMidDownloadEndsTheCycleCancelled) {
    tobble::testing::ScriptedAnswer slow;
    slow.body = "slow";
    slow.delayMs = 3000;
    server.Enqueue("/slow.mp4", slow);
    Configure({{"/slow.mp4", 1}});
    ASSERT_TRUE(Until([&] { return server.RequestCount("/slow.mp4") == 1; }));
    // The cancelled download ends the cycle during the call, so the shutdown is over at once.
    auto shutdown = director->ShutdownLoadingCycle();
    EXPECT_TRUE(shutdown.IsCompletedSuccessfully());
    EXPECT_FALSE(source->IsAdAvailable());
    EXPECT_FALSE(source->IsShowing());
    EXPECT_FALSE(cache->Context().CachedItems.at(server.Url("/slow.mp4")).IsDownloading());

    server.Enqueue("/slow.mp4", 200, "fast");
    director->StartLoadingCycle(cache);
    ASSERT_TRUE(Until([&] { return source->IsAdAvailable(); }, std::chrono::seconds(8)));
}

}  // namespace

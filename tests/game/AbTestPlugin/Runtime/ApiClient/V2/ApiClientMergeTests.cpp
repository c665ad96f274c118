/*
 * Runs the manifest request against scripted answers and checks which group, configuration and
 * stored state come out and which events are logged. Launch builds a new client on every call,
 * while the state and the logger belong to the fixture, so calls in a row behave like restarts of
 * the app on the same saved data. The download is replaced, but its body still goes through the
 * real manifest reader. Tests put in a new state where they need a first launch, and clear the
 * events before counting again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ApiClient.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceData.h"
#include "tests/game/AbTestPlugin/Runtime/Service/AbTestFixture.h"
#include "tests/support/TextMutator.h"

namespace {

using AbTest::AbTestServiceData;
using AbTest::ApiClient::V2::AbTestManifest;
using AbTest::ApiClient::V2::ApiClient;

// Answers the download with a scripted code, body and tag, and remembers the tag it was asked with.
class ScriptedApiClient final : public ApiClient {
public:
    using ApiClient::ApiClient;
    // Launch fills in these fields before the request starts. The body is read for code 200 alone;
    // the tag is passed on with any code.
    int code = 200;
    std::string body;
    std::string tag;
    std::string askedTag;

    engine::Task<DownloadResult> DownloadManifestAsync(std::string eTag, engine::CancellationToken) override {
        // Kept so that a test can see which stored tag, if any, the request sent.
        askedTag = eTag;
        DownloadResult result;
        result.httpResponseCode = code;
        result.eTag = tag;
        if (code == 200) {
            result.manifest = ReadServerManifest(body);
        }
        co_return result;
    }
};

class ApiClientMergeTests : public AbTestTesting::AbTestFixture {
protected:
    // One launch against the scripted answer, on the stored state.
    std::shared_ptr<AbTestManifest> Launch(int code, const std::string& body, const std::string& tag = "t") {
        client = std::make_shared<ScriptedApiClient>(logger, Modules::General::DataStateService::Instance());
        client->code = code;
        client->body = body;
        client->tag = tag;
        // A fixed seed makes the group roll the same on each run.
        client->SetRandom(std::make_shared<engine::RandomGenerator>(1));
        engine::CancellationTokenSource source;
        auto task = client->RequestAbTestManifestAsync(state, source.Token());
        // The scripted download does not suspend, so the request has to be finished here. No loop
        // is run to complete it later, and the result is read directly.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    std::shared_ptr<AbTestServiceData> state = std::make_shared<AbTestServiceData>();
    std::shared_ptr<ScriptedApiClient> client;
};

// With percent 100 and a single group of weight 100, the roll cannot give anything but G. The key
// k is 1 in the configuration and 2 in the group, so the tests can tell the two sources apart.
constexpr const char* OneGroup = R"({"config":{"Version":"1","Data":{"k":1}},
    "ab_test":{"percent":100,"data":{"G":{"distributionPercent":100,"k":2}}}})";

TEST_F(ApiClientMergeTests, JoinsOnceKeepsTheGroupAndFollowsTheConfiguration) {
    auto manifest = Launch(200, OneGroup, "t1");
    EXPECT_EQ(manifest->AbTestGroupName(), "G");
    EXPECT_EQ(manifest->ETag(), "t1");
    EXPECT_TRUE(state->IsModified());
    EXPECT_EQ(state->ManifestVersion(), "2.0");
    ASSERT_EQ(logger->events.size(), 1u);
    EXPECT_EQ(logger->events[0].name, "ab_test_join");
    // The whole list is compared, which fixes the order too. Later tests rely on it when they read
    // index 1 as the group, 2 as the hardcoded flag and 3 as the error description.
    const std::vector<std::pair<std::string, std::string>> join{
        {"af_param_test", ""}, {"af_param_group", "G"}, {"af_param_hc", "0"}, {"af_error_description", ""}};
    EXPECT_EQ(logger->events[0].parameters, join);

    // 304: nothing rewritten, the stored server model comes back.
    state = AbTestServiceData::FromJson(state->ToJson());
    // The state has just gone through its JSON form and starts unmodified, so a false flag after
    // the launch means that nothing was written.
    logger->events.clear();
    manifest = Launch(304, "");
    // The client is new, so the tag can have come from nowhere but the stored state.
    EXPECT_EQ(client->askedTag, "t1");
    EXPECT_FALSE(state->IsModified());
    EXPECT_EQ(manifest->AbTestGroupName(), "G");
    ASSERT_NE(client->RemoteManifestModel(), nullptr);
    EXPECT_EQ(client->RemoteManifestModel()->RemoteConfig()->Version(), "1");
    EXPECT_TRUE(logger->events.empty());

    // A new configuration version: group and its values stay, configuration and tag follow.
    manifest = Launch(200, R"({"config":{"Version":"2","Data":{"k":5}},
        "ab_test":{"percent":100,"data":{"G":{"distributionPercent":100,"k":9}}}})",
                      "t2");
    EXPECT_EQ(manifest->AbTestGroupName(), "G");
    // The server now sends 9 for the group, but the device keeps the 2 it joined with, while the
    // configuration below moves on to 5.
    EXPECT_EQ(manifest->AbTestData["k"], 2) << "the group object received when joining";
    EXPECT_EQ(manifest->RemoteConfigData["k"], 5);
    EXPECT_EQ(manifest->ETag(), "t2");
    // One event and no second join: a device already in a group is not rolled again.
    ASSERT_EQ(logger->Names(), std::vector<std::string>{"config_change"});
    EXPECT_EQ(logger->events[0].parameters[0],
              std::make_pair(std::string("version"), std::string("2_default")));

    // The group is gone from the server: back to the default manifest, then the configuration.
    logger->events.clear();
    manifest = Launch(200, R"({"config":{"Version":"2","Data":{"k":5}}})", "t3");
    EXPECT_EQ(manifest->AbTestGroupName(), "hardcoded");
    EXPECT_TRUE(manifest->AbTestData.is_null() || manifest->AbTestData.empty());
    // The exit is logged before the configuration change. The change is reported although the
    // version is still 2, because the manifest went back to the default in between.
    EXPECT_EQ(logger->Names(), (std::vector<std::string>{"ab_test_exit", "config_change"}));
}

TEST_F(ApiClientMergeTests, FirstLaunchWithoutAManifestStoresTheDefault) {
    struct Case {
        int code;
        const char* body;
        const char* description;
    };
    // A failed download, a body that is not JSON, and valid JSON with text where the percent
    // belongs. The last two share one description.
    const Case cases[] = {
        {503, "", "Failed to receive remote manifest due to timeout."},
        {200, "{not json", "Failed to parse AB Test manifest."},
        {200, R"({"ab_test":{"percent":"all"}})", "Failed to parse AB Test manifest."},
    };
    for (const auto& test : cases) {
        // A fresh state makes each case a first launch, so nothing stored by the case before can
        // be picked up.
        state = std::make_shared<AbTestServiceData>();
        logger->events.clear();
        const auto manifest = Launch(test.code, test.body);
        EXPECT_EQ(manifest->AbTestGroupName(), "hardcoded") << test.body;
        EXPECT_EQ(state->ManifestVersion(), "2.0");
        ASSERT_EQ(logger->events.size(), 1u);
        EXPECT_EQ(logger->events[0].parameters[1].second, "hardcoded");
        EXPECT_EQ(logger->events[0].parameters[2].second, "1");
        EXPECT_EQ(logger->events[0].parameters[3].second, test.description) << test.code << " " << test.body;
    }
    // With the network down, a failed download gets a different description from the 503 above.
    Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
        Modules::Networking::NetworkStatus::NotReachable);
    state = std::make_shared<AbTestServiceData>();
    logger->events.clear();
    Launch(0, "");
    EXPECT_EQ(logger->events.at(0).parameters[3].second,
              "Failed to receive remote manifest due to lack of internet connection.");
}

TEST_F(ApiClientMergeTests, ReassignsWhenTheStoredFormatIsOldAndReportsTheAliasWithoutAGroup) {
    auto old = AbTestManifest::CreateDefault();
    old->SetETag("old");
    // An older format than the "2.0" the client writes, which is enough to discard a manifest that
    // is otherwise well formed.
    state->SetManifestVersion("1.0");
    state->SetManifestData(old->ToJson());
    const auto manifest = Launch(200, R"({"config":{"Version":"4","Data":{"k":1}},"ab_test":{"percent":0,
        "data":{"G":{"distributionPercent":100}}}})");
    // Sending the old tag could bring a 304 without a body, with nothing left to build the
    // manifest from.
    EXPECT_EQ(client->askedTag, "") << "the old state is discarded";
    EXPECT_EQ(manifest->AbTestGroupName(), "hardcoded");
    ASSERT_EQ(logger->events.size(), 1u);
    // Percent 0 keeps the device out of G, so the event names the configuration version instead.
    // The flag below is "0" because a remote configuration did arrive, unlike in the failed
    // downloads.
    EXPECT_EQ(logger->events[0].parameters[1].second, "4_default");
    EXPECT_EQ(logger->events[0].parameters[2].second, "0");
}

TEST_F(ApiClientMergeTests, DamagedStoredManifestFallsBackToTheDefault) {
    // A group of the wrong kind, and no group at all (the device would stay in a group "" for good).
    for (const char* stored :
         {R"({"AbTestGroupName": 5, "ETag": "x"})", R"({"ETag": "x", "AbTestData": {"k": 1}})"}) {
        state = std::make_shared<AbTestServiceData>();
        // The current format version gets the state past the version check, so that the damage in
        // the manifest itself is what gets tested. The 503 below keeps a server answer from hiding
        // the fallback.
        state->SetManifestVersion("2.0");
        state->SetManifestData(engine::Json::parse(stored));
        const auto manifest = Launch(503, "");
        EXPECT_EQ(manifest->AbTestGroupName(), "hardcoded") << stored;
        EXPECT_EQ(client->askedTag, "") << stored;
    }
}

// Mutated manifest bodies and stored states give only the fallbacks: a known group or "hardcoded",
// a stored state of the current format, never an error out of the request.
TEST_F(ApiClientMergeTests, MutatedBodiesAndStoredStatesGiveOnlyTheFallbacks) {
    engine::ScopedLogCapture quiet;
    // The fixed seed repeats the same mutations on each run, so a round number in a failure can be
    // reproduced.
    TobbleTestSupport::TextMutator mutator(38);
    const std::string sample = SampleManifest();
    // The stored sample comes from a real launch, so the mutations start from a state the client
    // itself wrote.
    const std::string storedSample = [&] {
        Launch(200, sample);
        return state->ToJson().dump();
    }();
    for (int round = 0; round < 300; ++round) {
        state = std::make_shared<AbTestServiceData>();
        // Odd rounds damage the stored state as well as the body; even rounds are first launches
        // with a damaged body.
        if (round % 2 == 1) {
            try {
                state = AbTestServiceData::FromJson(engine::Json::parse(mutator.Mutate(storedSample)));
            } catch (const std::exception&) {
                // not JSON: a fresh state
            }
        }
        std::shared_ptr<AbTestManifest> manifest;
        ASSERT_NO_THROW(manifest = Launch(200, mutator.Mutate(sample))) << round;
        ASSERT_NE(manifest, nullptr);
        // An empty group name is accepted as long as nothing was written, since a saved one would
        // stay with the device.
        EXPECT_FALSE(manifest->AbTestGroupName().empty() && state->IsModified()) << round;
        EXPECT_TRUE(!state->IsModified() || state->ManifestVersion() == "2.0") << round;
        // What the request returns must survive being saved and read back at the next launch.
        EXPECT_NO_THROW(AbTestManifest::FromJson(manifest->ToJson())) << round;
    }
}

}  // namespace

/*
 * Tests the client that fetches the promotion configuration: the request it sends, the events it
 * raises, its pauses after failures and the cases in which it sends nothing. MakeClient builds a
 * client on the loopback server and records its configurations and events, so a test can compare
 * their number and order. Connect returns before the answer is there, hence the waits on IsReady.
 * The retry test moves the engine's manual clock itself, while the server answers in real time,
 * and has to keep the two apart. The last test also covers the checks CrossPromoSettings makes
 * before it creates a client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Exceptions.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Time.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/ApiClient.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoCampaign.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/AdvertisingIdentifierService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace {

using namespace Modules::CrossPromo;
using Modules::General::Utilities::AdvertisingIdentifierService;
using Modules::General::Utilities::IAdvertisingIdentifier;

constexpr const char* Path = "/api/promotions/v2/grouped";
const std::string Promotions =
    R"({"xPromo_Inter": [{"AppName": "Other", "Priority": 1, "Arts": [{"ContentType": "VIDEO"}]}]})";

// The client against the loopback promotion service, on the device's real advertising-id service.
class ApiClientTest : public NetworkTesting::NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        // The id has to be in place before a client connects, because it ends up in the query as
        // idValue.
        side->Utilities().SetGooglePlayAdvertisingId("ad-id");
        Modules::General::Services::CreateServiceSingleton<IAdvertisingIdentifier,
                                                           AdvertisingIdentifierService>(
            std::make_shared<AdvertisingIdentifierService>());
        // Drops device data remembered from an earlier test, so that it is read again under this
        // fixture.
        Modules::General::DeviceInfo::ResetCache();
    }
    void TearDown() override {
        // Let go of before the base takes down the services and the server the client works with.
        client.reset();
        NetworkServicesFixture::TearDown();
    }
    // The listeners are added before the client is returned, so a test that calls Connect on the
    // result also records the first "connecting".
    std::shared_ptr<ApiClient> MakeClient(const std::string& appId = "app", const std::string& key = "key") {
        client = std::make_shared<ApiClient>(server.Url("/api"), appId, key);
        client->SetAbTest(data);
        client->AdSourcesConfigurationReceived().Add(
            [this](IApiClient::Configuration configuration) { received.push_back(configuration); });
        for (auto* event : {&client->Connecting(), &client->Connected(), &client->Disconnecting(),
                            &client->Disconnected()}) {
            // One handler serves four events and finds its name by comparing addresses. It goes
            // through the client member, so the names are right only while the client raising the
            // event is still the one held there.
            event->Add([this, event](IApiClient&) {
                events.push_back(event == &client->Connecting()      ? "connecting"
                                 : event == &client->Connected()     ? "connected"
                                 : event == &client->Disconnecting() ? "disconnecting"
                                                                     : "disconnected");
            });
        }
        return client;
    }

    std::shared_ptr<CrossPromoAbTestData> data = std::make_shared<CrossPromoAbTestData>();
    std::shared_ptr<ApiClient> client;
    std::vector<IApiClient::Configuration> received;
    std::vector<std::string> events;
};

// One GET with Basic authorization and the query in its order; the configuration reaches the listeners.
TEST_F(ApiClientTest, ConnectingSendsTheQueryAndTheAuthorizationAndReportsTheConfiguration) {
    server.Enqueue(Path, 200, Promotions);
    MakeClient()->Connect();
    // Still connecting right after the call: the answer is handled in later frames.
    EXPECT_EQ(client->Status(), ConnectionStatus::Connecting);
    client->Connect();  // ignored while connecting
    ASSERT_TRUE(Until([&] { return client->IsReady(); }));
    // One configuration and, below, one request show that the second Connect started nothing.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->AffectedAdTypes(), std::vector<AdType>{AdType::Interstitial});
    EXPECT_EQ(events, (std::vector<std::string>{"connecting", "connected"}));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].Header("Authorization"), "Basic " + engine::Base64::Encode("app:key"));
    std::string deviceId;
    // The id differs between devices, so the expected query takes it from the same source. The
    // next statement uses deviceId without waiting, so the callback must have run within this
    // call.
    Modules::General::DeviceInfo::RequestDeviceId([&](const std::string& id) { deviceId = id; });
    // The campaign has this fixed value because the settings ignore the campaign check by default.
    // The idfv parameter stays in the query although it is empty.
    EXPECT_EQ(requests[0].target, std::string(Path) + "?campaign=CampaignsCheckIgnored&width=" +
                                      std::to_string(engine::Screen::Width()) +
                                      "&height=" + std::to_string(engine::Screen::Height()) +
                                      "&idfv=&idKey=advertising_id&idValue=ad-id&DeviceId=" + deviceId);

    // Downloads need a connection.
    client->Disconnect();
    EXPECT_EQ(client->Status(), ConnectionStatus::Disconnected);
    auto download = client->DownloadFileAsync(server.Url("/f"), (folder / "f").string(), std::nullopt, {});
    // Checked without running a frame: the refusal is already in the returned task.
    EXPECT_TRUE(download.IsFaulted());
}

// Failed answers (304, 500) are retried after 1, 2, 4 ... 32 s, then every 60 s, on the manual clock;
// a disconnect while waiting ends the cycle at once.
TEST_F(ApiClientTest, FailuresAreRetriedWithGrowingPausesUntilDisconnected) {
    server.Enqueue(Path, 304);
    server.Enqueue(Path, 500);
    MakeClient()->Connect();
    // The pauses run fast on the manual clock, up to a little before each is due; the answer and
    // the next request are taken on the wall clock, so that the network's own time does not count.
    const std::vector<double> pauses{1, 2, 4, 8, 16, 32, 60, 60};
    const auto now = [] { return engine::Time::RealtimeSinceStartupAsDouble(); };
    // Advances the clock by 10 ms a step, with a real millisecond between steps for the network,
    // until the request count differs from the one given, and returns the manual time. The pauses
    // add up to 183 s, so the limit of 400 is reached only if a request fails to come; the -1 then
    // makes the measured pause negative and fails the check below.
    const auto nextArrival = [&](std::size_t seen) {
        while (server.RequestCount(Path) == seen) {
            engine::FrameDriver::RunFrame(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (now() > 400.0) {
                return -1.0;
            }
        }
        return now();
    };
    std::vector<double> arrivals{nextArrival(0)};
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        // Lets the failed answer reach the client first. If the clock ran ahead before that, the
        // pause would start late and measure too long.
        Frames(std::chrono::milliseconds(300));
        // Stops about 0.3 s short: for the 1 s pause the fast steps end near 0.7 s, and
        // nextArrival covers the rest in small steps.
        while (now() < arrivals.back() + pauses[i] - 0.3) {
            engine::FrameDriver::RunFrame(0.05);
        }
        // Real time for a request sent too early to arrive and be counted by the next line.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The first request plus i retries have come by now, so i + 1; before the first pause ends
        // that is one.
        ASSERT_EQ(server.RequestCount(Path), i + 1) << "a request before pause " << i << " ended";
        arrivals.push_back(nextArrival(i + 1));
    }
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        const double measured = arrivals[i + 1] - arrivals[i];
        // The lower bound is tight, since a retry must not come early. The upper one leaves 0.45 s
        // for the time the answer takes to be handled.
        EXPECT_GE(measured, pauses[i] - 0.01) << "pause " << i;
        EXPECT_LE(measured, pauses[i] + 0.45) << "pause " << i;
    }
    EXPECT_EQ(client->Status(), ConnectionStatus::Connecting);
    EXPECT_TRUE(received.empty());

    // The cancelled wait ends the cycle at once, so both reports come during the call.
    client->Disconnect();
    EXPECT_EQ(events, (std::vector<std::string>{"connecting", "disconnecting", "disconnected"}));
    EXPECT_EQ(client->Status(), ConnectionStatus::Disconnected);
    // Jumps further than the longest pause of 60 s, so a retry that had survived the disconnect
    // would be due now.
    engine::FrameDriver::RunFrame(120.0);
    Frames(std::chrono::milliseconds(100));
    EXPECT_EQ(server.RequestCount(Path), pauses.size() + 1) << "no request after the disconnect";

    // A new connection starts a fresh cycle.
    server.Enqueue(Path, 200, Promotions);
    client->Connect();
    ASSERT_TRUE(Until([&] { return client->IsReady(); }));
    EXPECT_EQ(received.size(), 1u);
}

// The white list compares the campaign exactly: a campaign off it connects with the empty document,
// sending nothing; a client without a key sends no authorization; the settings refuse missing values.
TEST_F(ApiClientTest, TheWhiteListTheKeyAndTheSettings) {
    // With the check no longer ignored, the list decides. "spring" against "Spring" differs only
    // in the case of one letter, and that is enough to be left out.
    data->SetisCampaignsCheckIgnored(false);
    data->Setcampaigns({"Spring"});
    CrossPromoCampaign::SetCampaignName("spring");
    MakeClient()->Connect();
    ASSERT_TRUE(Until([&] { return client->IsReady(); }));
    ASSERT_EQ(received.size(), 1u);
    // The client still becomes ready and reports a configuration, but one without any ad types.
    EXPECT_TRUE(received[0]->AffectedAdTypes().empty());
    EXPECT_EQ(server.RequestCount(Path), 0u);

    CrossPromoCampaign::SetCampaignName("Spring");
    server.Enqueue(Path, 200, Promotions);
    received.clear();
    events.clear();
    // Replaces the first client. The server has seen no request so far, so the single one below
    // belongs to this client.
    MakeClient("app", "")->Connect();
    ASSERT_TRUE(Until([&] { return client->IsReady(); }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].Has("Authorization"));
    EXPECT_NE(requests[0].target.find("campaign=Spring&"), std::string::npos) << requests[0].target;

    auto settings = std::make_shared<CrossPromoSettings>();
    // Turns the outcome into text: the message of the exception, or "none" when a client was
    // created.
    const auto refusal = [&] {
        try {
            settings->CreateApiClient();
        } catch (const engine::NullReferenceException& error) {
            return std::string(error.what());
        }
        return std::string("none");
    };
    // Everything is still missing here and the endpoint is named, so it is checked first. The
    // steps below fill in one value at a time to reach the next check.
    EXPECT_EQ(refusal(), "Endpoint is null or empty.");
    InternalSettings::Instance()->endpoint = server.Url("/api");
    // With the key present and the app id absent, the message has to name the app id.
    settings->androidSettings.SecretKey = "key";
    EXPECT_EQ(refusal(), "AppId is null or empty.");
    settings->androidSettings = {"app", ""};
    EXPECT_EQ(refusal(), "SecretKey is null or empty.");
    settings->androidSettings = {"app", "key"};
    EXPECT_NE(settings->CreateApiClient(), nullptr);
    // The endpoint was set on a shared instance and would otherwise carry over into later tests.
    InternalSettings::ResetInstance();
}

}  // namespace

#include <gtest/gtest.h>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RemoteAvailabilityAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/SystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoService.h"
#include "game/GeneralPlugin/Runtime/Scripts/RemoteAvailability/RemoteAvailabilityService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Statistics/StatisticsManager.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/AbTestStandIn.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/Utilities/NetworkServicesFixture.h"

namespace NetworkTesting {
namespace {

namespace A = Modules::General::Abstraction;
using Modules::General::Services;
using Modules::Utilities::GeoService;
using Modules::Utilities::GeoServiceSettings;

// Sent unchanged after "Basic " in the request header, and later searched for in the log.
const char* kKey = "QWxhZGRpbjpvcGVuIHNlc2FtZQ==AAAAAAAA";

class GeoServiceTest : public NetworkServicesFixture {
protected:
    void SetUp() override {
        NetworkServicesFixture::SetUp();
        // Registered as the statistics service and also kept in the fixture, so a test can set the
        // country code beforehand and read what the service stored.
        statistics = std::make_shared<Modules::General::Statistics::StatisticsManager>();
        Services::CreateServiceSingleton<A::IStatisticsManager,
                                         Modules::General::Statistics::StatisticsManager>(statistics);
    }
    // The default timeout of 2 seconds is shorter than the 5 seconds Run waits, so a lookup that
    // times out still reports its outcome in time.
    std::shared_ptr<GeoServiceSettings> Settings(const std::string& endpoint, int timeout = 2) {
        auto settings = std::make_shared<GeoServiceSettings>();
        settings->Endpoint = endpoint;
        settings->AuthKey = kKey;
        settings->TimeoutSeconds = timeout;
        return settings;
    }
    // Runs the start-up step; the outcome is "done", "Warning" or "Failed" (empty while pending).
    std::string Run(GeoService& service) {
        std::string outcome;
        service.InitializeService(Container(), engine::Delegate<void()>([&] { outcome = "done"; }),
                                  engine::Delegate<void(A::IInitializableService&, A::InitializationStatus)>(
                                      [&](A::IInitializableService&, A::InitializationStatus status) {
                                          // Any status other than Warning is shown as "Failed", so
                                          // an unexpected status cannot pass for a warning.
                                          outcome = status == A::InitializationStatus::Warning ? "Warning"
                                                                                               : "Failed";
                                      }));
        // The answer arrives later, so the wait goes on until one of the callbacks has filled the
        // text. If neither does within 5 seconds, the empty text is returned and the comparison in
        // the test fails.
        Until([&] { return !outcome.empty(); }, std::chrono::seconds(5));
        return outcome;
    }
    std::shared_ptr<Modules::General::Statistics::StatisticsManager> statistics;
};

TEST_F(GeoServiceTest, AnswersAndWhatTheyStore) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* outcome;
        std::string stored;
    };
    // The answers fall into three groups. A success, given as number or name, stores the code
    // exactly as sent, "DE" included. A valid answer without a usable code still completes but
    // stores nothing. Refusals and answers of the wrong shape end with a warning and store nothing
    // either.
    const Case cases[] = {
        {"success", 200,
         R"({"status":1,"place":{"address":{"country_code":"fr","city":"Paris"},"latitude":1.5}})", "done",
         "fr"},
        {"success by name", 200, R"({"status":"SUCCESS","place":{"address":{"country_code":"DE"}}})", "done",
         "DE"},
        {"not found", 200, R"({"status":0})", "done", ""},
        {"failed", 200, R"({"status":"FAILED","place":null})", "done", ""},
        {"bad code kept out", 200, R"({"status":1,"place":{"address":{"country_code":"f'r; x"}}})", "done",
         ""},
        {"unauthorised", 401, "no", "Warning", ""},
        {"server error", 500, "", "Warning", ""},
        {"not json", 200, "<html>", "Warning", ""},
        {"no status", 200, R"({"place":{"address":{"country_code":"fr"}}})", "Warning", ""},
        {"status out of range", 200, R"({"status":7})", "Warning", ""},
        {"success without place", 200, R"({"status":1})", "Warning", ""},
        {"code not text", 200, R"({"status":1,"place":{"address":{"country_code":7}}})", "Warning", ""},
        {"array", 200, "[1,2]", "Warning", ""},
    };
    for (const Case& c : cases) {
        // A code left by the previous case would let the service finish without asking the server,
        // so it has to go before each run.
        Modules::General::CustomPreferences::DeleteKey("country_code");
        // The distance from the start of the array is the case's index, so the third case uses
        // "/api/2/geo". This works only because c is a reference into the array. A path per case
        // keeps the request counts apart.
        const std::string path = std::string("/api/") + std::to_string(&c - cases) + "/geo";
        server.Enqueue(path, c.status, c.body);
        // The endpoint ends before "/geo"; the service appends that part itself, as the scripted
        // path shows.
        GeoService service(Settings(server.Url(std::string("/api/") + std::to_string(&c - cases))));
        EXPECT_EQ(Run(service), c.outcome) << c.name;
        EXPECT_EQ(statistics->CountryCode(), c.stored) << c.name;
        // Exactly one request, for the error answers too, so a failed lookup is not repeated
        // during start-up.
        ASSERT_EQ(server.RequestCount(path), 1u) << c.name;
    }
    const auto request = server.Requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("Authorization"), std::string("Basic ") + kKey);
    EXPECT_FALSE(log->Contains(kKey)) << "the credential is never logged";
}

TEST_F(GeoServiceTest, StoredCodeOfflineAndRefusedAddressesSendNothing) {
    // A known country makes the lookup needless: the step completes at once. The code is cleared
    // afterwards so that the following services cannot take this way out.
    statistics->SetCountryCode("de");
    GeoService known(Settings(server.Url("/api")));
    EXPECT_EQ(Run(known), "done");
    statistics->SetCountryCode("");

    // The network status belongs to a shared instance, so it is set back after the offline run;
    // otherwise the refused endpoints below would warn for the wrong reason.
    Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
        Modules::Networking::NetworkStatus::NotReachable);
    GeoService offline(Settings(server.Url("/api")));
    EXPECT_EQ(Run(offline), "Warning");
    Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
        Modules::Networking::NetworkStatus::ReachableViaWiFi);

    // Refused are an empty endpoint, a plain http one, and one whose host merely begins like a
    // loopback address but belongs to another domain.
    for (const std::string& endpoint : {std::string(), std::string("http://geo.example/api"),
                                        std::string("http://127.0.0.1.evil.example/api")}) {
        GeoService refused(Settings(endpoint));
        EXPECT_EQ(Run(refused), "Warning") << endpoint;
    }
    // Checked once for all the services above: neither the stored code, the offline state nor a
    // refused endpoint may lead to a request.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(GeoService::IsTrustedEndpoint("https://geo.example/api"));
}

TEST_F(GeoServiceTest, HangingServerEndsWithAWarningAndNoStatisticsFails) {
    tobble::testing::ScriptedAnswer hang;
    // The answer takes 4 seconds while the service gives up after 1, so a warning within 2.5
    // seconds can only come from the timeout.
    hang.delayMs = 4000;
    server.Enqueue("/api/geo", hang);
    GeoService service(Settings(server.Url("/api"), 1));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(service), "Warning");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    // This limit is far below the one-second timeout, so a wait that blocked the pump would show
    // here.
    EXPECT_LT(pump.longest, std::chrono::milliseconds(50));

    // Without a statistics service there is nowhere to keep the code, which counts as a failure
    // and not as a warning.
    Services::Reset();
    GeoService alone(Settings(server.Url("/api")));
    EXPECT_EQ(Run(alone), "Failed");
}

using RemoteAvailabilityTest = NetworkServicesFixture;

TEST_F(RemoteAvailabilityTest, SwitchedOffShowsTheDialogAndStops) {
    Modules::General::SystemPopupService popups;
    popups.InitializeService(Container(), nullptr, nullptr);
    Services::CreateServiceSingleton<A::ISystemPopupService, Modules::General::SystemPopupService>(
        std::make_shared<Modules::General::SystemPopupService>());
    // Registered once for the whole test; only its answer function is exchanged from case to case.
    auto abTests = std::make_shared<AbTestStandIn>();
    Services::CreateServiceSingleton<A::IAbTestService, AbTestStandIn>(abTests);
    struct Case {
        const char* name;
        std::function<AbTestStandIn::Data(Modules::General::Ioc::Type)> answer;
        bool allowed;
    };
    // A fresh record has the application enabled, as the "on" case shows, so only this one needs
    // the flag cleared.
    auto off = std::make_shared<A::RemoteAvailabilityAbTestData>();
    off->SetIsApplicationEnabled(false);
    // Only an explicit "off" stops the game. Missing data, or no answer function at all, lets it
    // start. The "off" case must stay last: the other cases expect no dialog, and the one it opens
    // is examined after the loop.
    const Case cases[] = {
        {"on", [](auto) { return std::make_shared<A::RemoteAvailabilityAbTestData>(); }, true},
        {"no data", [](auto) { return nullptr; }, true},
        {"type missing", nullptr, true},
        {"off", [off](auto) { return off; }, false},
    };
    for (const Case& c : cases) {
        abTests->answer = c.answer;
        std::string outcome;
        Modules::General::RemoteAvailabilityService gate;
        gate.InitializeService(Container(), engine::Delegate<void()>([&] { outcome = "done"; }),
                               engine::Delegate<void(A::IInitializableService&, A::InitializationStatus)>(
                                   [&](A::IInitializableService&, A::InitializationStatus status) {
                                       // "other" matches neither expected outcome, so a failure
                                       // reported with a different status fails the case.
                                       outcome =
                                           status == A::InitializationStatus::Failed ? "Failed" : "other";
                                   }));
        // Nothing waits here, so the service has to call back before InitializeService returns.
        EXPECT_EQ(outcome, c.allowed ? "done" : "Failed") << c.name;
        EXPECT_EQ(dialogs->CurrentPopup().has_value(), !c.allowed) << c.name;
    }
    auto popup = dialogs->CurrentPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title, "Error");
    EXPECT_EQ(popup->message, "Sorry, this game is unavailable in your country");
    // The dialog cannot be cancelled and, as the next check shows, has none of the three buttons,
    // so the player has no way past it.
    EXPECT_FALSE(popup->isCancelable);
    EXPECT_FALSE(popup->HasButton(0) || popup->HasButton(1) || popup->HasButton(2));
}

}  // namespace
}  // namespace NetworkTesting

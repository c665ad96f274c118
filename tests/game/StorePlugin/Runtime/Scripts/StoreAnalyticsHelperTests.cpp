/*
 * Runs the analytics helper against a scripted local server and checks which events it sends, the
 * order of their keys, and which bodies it keeps for a later attempt. A test queues answers,
 * triggers events through purchases or direct calls, then polls with Until, because requests
 * complete while frames run. Unanswered purchase bodies live in a preferences list that outlasts
 * both manager and process, which the restart and kill tests depend on. The kill test starts this
 * same test binary as a child process, with FlushingChild as the code to run there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Json.h"
#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "tests/game/StorePlugin/Runtime/Scripts/StoreFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace StoreTesting {
namespace {

using Modules::Store::StoreAnalyticsHelper;

class StoreAnalyticsHelperTest : public StoreFixture {
protected:
    static constexpr const char* Path = StoreAnalyticsHelper::PurchaseEventsPath;

    // Filters by path because the server records requests to other addresses too. The result is a
    // snapshot in order of arrival, so Posts()[1] is the second purchase event.
    std::vector<tobble::testing::RecordedRequest> Posts() {
        std::vector<tobble::testing::RecordedRequest> posts;
        for (const auto& request : server.Requests()) {
            if (request.path == Path) {
                posts.push_back(request);
            }
        }
        return posts;
    }
    // A recorded request only shows that the server received it; the helper may still be handling
    // the answer. Tests that look at the stored list afterwards wait for this as well.
    bool Idle() { return !manager->AnalyticsHelper()->IsFlushing(); }
};

TEST_F(StoreAnalyticsHelperTest, SubscriptionPurchaseSendsOneBodyInTheTablesOrder) {
    server.Enqueue(Path, 200, "{}");
    Start();
    const auto result = Buy("tobble.subscription.weekly");
    // ASSERT and not EXPECT, since indexing Posts() below needs an element.
    ASSERT_TRUE(Until([&] { return Posts().size() == 1; }));
    const auto post = Posts()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
    const engine::Json body = engine::Json::parse(post.body);
    std::vector<std::string> keys;
    // The expected list is not alphabetical, so this check depends on engine::Json keeping the
    // keys in document order.
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"placement", "countryCode", "priceValue", "receiptData",
                                              "transactionId", "androidId", "appId", "appToken", "adjustId",
                                              "appVersion", "currency", "idfa", "deviceId", "osVersion",
                                              "productId", "onStart"}));
    EXPECT_EQ(body["placement"], "shop");
    EXPECT_EQ(body["countryCode"], "");
    // Prices and flags travel as text: "4.99" comes from the fixture's price table, and onStart is
    // the string "false", not a boolean.
    EXPECT_EQ(body["priceValue"], "4.99");
    EXPECT_EQ(body["receiptData"],
              result->TransactionId());  // the desktop store's token is its transaction id
    EXPECT_EQ(body["onStart"], "false");
    EXPECT_EQ(body["idfa"], advertising->id);
    EXPECT_EQ(body["productId"], ProductId("tobble.subscription.weekly"));
    // A subscription goes to the server only; attribution must not hear of it.
    EXPECT_TRUE(attribution->logged.empty());
}

TEST_F(StoreAnalyticsHelperTest, ConsumableGoesToAttributionOnlyAndARedeliveryToNobody) {
    Start();
    // The callback answers false, so the purchase stays open and comes back on the next start,
    // which the second half of the test needs.
    Buy("tobble.coins500", false);
    ASSERT_EQ(attribution->logged.size(), 1U);
    EXPECT_EQ(attribution->logged[0].ProductName(), ProductId("tobble.coins500"));
    EXPECT_EQ(attribution->logged[0].Price(), "1.99");
    EXPECT_NE(attribution->logged[0].Payload().find("\"placement\":\"shop\""), std::string::npos);
    EXPECT_FALSE(attribution->logged[0].GooglePlaySignature().empty());
    // Simulates a new launch: the manager goes first, then a new store opens over the same data
    // folder and finds the open purchase.
    manager.reset();
    MakeStore();
    Start();
    // Gives the redelivery time to arrive; without it the unchanged counts below would prove
    // nothing.
    Settle();
    EXPECT_EQ(attribution->logged.size(), 1U);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(StoreAnalyticsHelperTest, ServerErrorsAreCachedAndSentAfterTheNextEventOthersDropped) {
    // The requests arrive in this order: the purchase (503, kept), "other" (400, dropped), "third"
    // (200), and then the kept body, which is why Posts()[3] is compared at the end.
    server.Enqueue(Path, 503);
    Start();
    Buy("tobble.subscription.weekly");
    ASSERT_TRUE(Until([&] { return StoreAnalyticsHelper::CachedRequests().size() == 1; }));
    // Kept as exact text, to prove later that the same body is sent again unchanged.
    const std::string cached = StoreAnalyticsHelper::CachedRequests()[0];
    // A 400 is not kept.
    server.Enqueue(Path, 400);
    // Called directly, without a purchase and with an empty receipt parser, because only the
    // server's answer matters here.
    manager->AnalyticsHelper()->SendSubscriptionPurchaseEvent(
        *std::dynamic_pointer_cast<Modules::Store::StoreItem>(
            manager->GetStoreItem("tobble.subscription.weekly")),
        "other", Modules::Store::PurchaseReceiptParser(), false);
    ASSERT_TRUE(Until([&] { return Posts().size() == 2; }));
    // The answer is handled after the request is recorded, so a body kept by mistake would turn up
    // only during these frames.
    Frames(std::chrono::milliseconds(50));
    EXPECT_EQ(StoreAnalyticsHelper::CachedRequests(), std::vector<std::string>{cached});
    // The next accepted event sends the cached body after itself and empties the list.
    server.Enqueue(Path, 200);
    manager->AnalyticsHelper()->SendSubscriptionPurchaseEvent(
        *std::dynamic_pointer_cast<Modules::Store::StoreItem>(
            manager->GetStoreItem("tobble.subscription.weekly")),
        "third", Modules::Store::PurchaseReceiptParser(), false);
    // Four posts alone are not enough: the list is emptied once the last answer has been handled,
    // so the flush must have ended too.
    ASSERT_TRUE(Until([&] { return Posts().size() == 4 && Idle(); }));
    EXPECT_EQ(Posts()[3].body, cached);
    EXPECT_TRUE(StoreAnalyticsHelper::CachedRequests().empty());
}

TEST_F(StoreAnalyticsHelperTest, AStalledServerCountsAsNoAnswerAndTheBodyIsKept) {
    // The answer is held back for 3000 ms, longer than the shortened timeout, so the helper gives
    // up without ever seeing a status. TearDown removes the override.
    StoreAnalyticsHelper::SetRequestTimeoutOverride(1);
    tobble::testing::ScriptedAnswer stall;
    stall.delayMs = 3000;
    server.Enqueue(Path, stall);
    Start();
    Buy("tobble.subscription.weekly");
    ASSERT_TRUE(
        Until([&] { return StoreAnalyticsHelper::CachedRequests().size() == 1; }, std::chrono::seconds(5)));
}

TEST_F(StoreAnalyticsHelperTest, ACachedBodyStaysUntilItsAnswerArrives) {
    // A body cached by an earlier run, and a flush cut short by a stall: still cached.
    Modules::General::CustomPreferences::SetString(StoreAnalyticsHelper::CachedSubscriptionsServerRequestsKey,
                                                   R"(["{\"a\":1}","{\"b\":2}"])", true);
    StoreAnalyticsHelper::SetRequestTimeoutOverride(1);
    tobble::testing::ScriptedAnswer stall;
    stall.delayMs = 3000;
    // Holds back the answer to the first cached body, so the flush is still under way during the
    // checks below.
    server.Enqueue(Path, stall);
    Start();
    manager->AnalyticsHelper()->TriggerCachedRequests();
    EXPECT_TRUE(manager->AnalyticsHelper()->IsFlushing());
    manager->AnalyticsHelper()->TriggerCachedRequests();  // one flush at a time
    // Makes sure a request is really out before the list is examined.
    ASSERT_TRUE(Until([&] { return server.RequestCount(Path) >= 1; }));
    // Sending takes nothing off the list; only an answer may. With one body sent and none
    // answered, both remain.
    EXPECT_EQ(StoreAnalyticsHelper::CachedRequests().size(), 2U);
    Restart();
    EXPECT_EQ(StoreAnalyticsHelper::CachedRequests().size(), 2U);
}

TEST_F(StoreAnalyticsHelperTest, StartupEventWaitsForTheAttributionIdAndSaysOnStart) {
    Start();
    // Queued before the purchase, whose event takes this answer; the startup event is expected
    // only after the relaunch.
    server.Enqueue(Path, 200);
    Buy("tobble.subscription.weekly");
    ASSERT_TRUE(Until([&] { return Posts().size() == 1; }));
    // The next launch begins without an attribution id while the subscription from the first run
    // is already owned.
    attribution->userId.clear();
    manager.reset();
    MakeStore();
    Start();
    // Absence can only be shown by waiting: the count must stay at 1, the event of the purchase
    // itself.
    Frames(std::chrono::milliseconds(2500));
    EXPECT_EQ(Posts().size(), 1U);
    // The attribution double reads this field on each call, so the running manager sees the new
    // id. The wait is long because the helper has to notice the change by itself.
    attribution->userId = "attr-late";
    ASSERT_TRUE(Until([&] { return Posts().size() == 2; }, std::chrono::seconds(6)));
    const engine::Json body = engine::Json::parse(Posts()[1].body);
    EXPECT_EQ(body["onStart"], "true");
    EXPECT_EQ(body["adjustId"], "attr-late");
}

// The Amazon subscription prices: one body in the table's order with the catalogue's subscription
// items only; a refused one is neither cached nor sent again; no user id is null.
TEST_F(StoreAnalyticsHelperTest, AmazonSubscriptionPricesGoOutOnceAndAreNeverCached) {
    constexpr const char* Amazon = StoreAnalyticsHelper::AmazonSubscriptionsInfoPath;
    Start();
    std::vector<std::shared_ptr<Modules::Store::StoreItem>> items;
    // The manager hands out interface pointers, while the helper takes StoreItem. All the
    // catalogue's items go in, so leaving out the consumable and the no-ads item is up to the
    // helper.
    for (const auto& item : manager->StoreItems()) {
        items.push_back(std::dynamic_pointer_cast<Modules::Store::StoreItem>(item));
    }
    const auto weekly = manager->GetStoreItem("tobble.subscription.weekly");
    ASSERT_TRUE(weekly);
    // A 503 gets a purchase event cached, so it is the answer that would reveal price reports
    // wrongly sharing that path.
    server.Enqueue(Amazon, 503, "busy");
    manager->AnalyticsHelper()->SendAvailableSubscriptionsInfo("amzn-user", items);
    ASSERT_TRUE(Until([&] { return server.RequestCount(Amazon) == 1; }));
    const auto post = server.Requests().back();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
    const engine::Json body = engine::Json::parse(post.body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"appstoreUserId", "idfa", "deviceId", "osVersion", "appVersion",
                                              "appId", "subscriptions"}));
    EXPECT_EQ(body["appstoreUserId"], "amzn-user");
    EXPECT_EQ(body["idfa"], advertising->id);
    ASSERT_EQ(body["subscriptions"].size(), 1U);
    // Comparing the dumped text checks key order and value types along with the values.
    EXPECT_EQ(body["subscriptions"][0].dump(), engine::Json({{"productId", weekly->ProductId()},
                                                             {"price", weekly->RealPrice()},
                                                             {"currency", weekly->CurrencyCode()}})
                                                   .dump());
    // Leaves time for a repeated request or a late entry in the list to appear before both are
    // ruled out.
    Frames(std::chrono::milliseconds(300));
    EXPECT_TRUE(StoreAnalyticsHelper::CachedRequests().empty());

    server.Enqueue(Amazon, 200, "{}");
    // Without a user id the key must still be present, holding JSON null.
    manager->AnalyticsHelper()->SendAvailableSubscriptionsInfo(std::nullopt, items);
    ASSERT_TRUE(Until([&] { return server.RequestCount(Amazon) == 2; }));
    EXPECT_TRUE(engine::Json::parse(server.Requests().back().body)["appstoreUserId"].is_null());
    Frames(std::chrono::milliseconds(300));
    EXPECT_EQ(server.RequestCount(Amazon), 2U) << "nothing is sent again";
    EXPECT_TRUE(StoreAnalyticsHelper::CachedRequests().empty());
}

// Switches the inherited setup to Amazon in two steps around the base SetUp: the store name has to
// be set before it, because MakeStore reads it there, and the store type after it, because the
// base resets StoreUtilities.
class AmazonStoreAnalyticsTest : public StoreAnalyticsHelperTest {
protected:
    void SetUp() override {
        storeName = "AmazonApps";
        StoreAnalyticsHelperTest::SetUp();
        Modules::Store::StoreUtilities::SetStoreTypeOverride(Modules::Store::StoreKind::AmazonAppStore);
    }
};

// On Amazon the ready store reports the subscription prices once, without a user id (the purchasing
// module has no Amazon extension).
TEST_F(AmazonStoreAnalyticsTest, TheReadyStoreReportsItsSubscriptionPrices) {
    constexpr const char* Amazon = StoreAnalyticsHelper::AmazonSubscriptionsInfoPath;
    // Queued before Start, since the report goes out on its own as soon as the store is ready.
    server.Enqueue(Amazon, 200, "{}");
    Start();
    ASSERT_TRUE(Until([&] { return server.RequestCount(Amazon) == 1; }));
    std::string sent;
    // Searches by path instead of taking the last request, so other traffic during startup does
    // not matter.
    for (const auto& request : server.Requests()) {
        if (request.path == Amazon) {
            sent = request.body;
        }
    }
    const engine::Json body = engine::Json::parse(sent);
    EXPECT_TRUE(body["appstoreUserId"].is_null());
    ASSERT_EQ(body["subscriptions"].size(), 1U);
    EXPECT_EQ(body["subscriptions"][0]["productId"],
              manager->GetStoreItem("tobble.subscription.weekly")->ProductId());
}

TEST_F(StoreAnalyticsHelperTest, DeveloperPayloadKeysInOrder) {
    Start();
    const engine::Json payload = engine::Json::parse(manager->AnalyticsHelper()->DeveloperPayload());
    // The key order is part of the expected payload, as with the request bodies above.
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"appsflyer_id", "advertising_id", "os_version", "app_version",
                                              "placement"}));
    EXPECT_EQ(payload["advertising_id"], advertising->id);
    EXPECT_EQ(payload["app_version"], "1.0.0");
}

// A process killed at any moment of a flush keeps every body the server has not seen: a child
// flushes the cached bodies to a slow server; the parent kills it at random moments and then finds
// every body the server never received still in the stored list.
constexpr const char* FlushChildPreferences = "TOBBLE_STORE_FLUSH_PREFERENCES";
// The parent passes the preferences file and its server's address to the child through these two
// environment variables.
constexpr const char* FlushChildServer = "TOBBLE_STORE_FLUSH_SERVER";

// Does its work only as the child of the test below; in an ordinary run the variable is unset and
// the test skips itself. It relies on the parent setting both variables.
TEST_F(StoreAnalyticsHelperTest, FlushingChild) {
    const char* preferences = std::getenv(FlushChildPreferences);
    if (preferences == nullptr) {
        GTEST_SKIP() << "run by StoreAnalyticsHelperTest.AKilledFlushKeepsEveryUnansweredBody";
    }
    // From here on the child uses the parent's file and server instead of those its own fixture
    // set up. Both must be in place before the flush is triggered.
    engine::Preferences::Open(preferences);
    StoreAnalyticsHelper::SetServerBaseAddressOverride(std::string(std::getenv(FlushChildServer)));
    // A flush only resends stored bodies, so the helper is built without any of its services.
    auto helper = std::make_shared<StoreAnalyticsHelper>(nullptr, nullptr, nullptr, nullptr);
    helper->TriggerCachedRequests();
    const std::string ready = "ready\n";
    // Written after the flush has begun, so the parent's delay counts from a running flush. The
    // direct write avoids stdio buffering, which could hold the line back.
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, ready.data(), ready.size());
    // Keeps the frames running so that the flush proceeds; the parent ends the process long before
    // the 30 seconds are over.
    Frames(std::chrono::seconds(30));
}

TEST_F(StoreAnalyticsHelperTest, AKilledFlushKeepsEveryUnansweredBody) {
    const std::string preferences = (folder / "flush.sqlite").string();
    // Each body carries a different number, so its text alone identifies it in the server's record
    // and in the stored list.
    std::vector<std::string> bodies;
    for (int i = 0; i < 12; ++i) {
        bodies.push_back("{\"n\":" + std::to_string(i) + "}");
    }
    engine::Preferences::Open(preferences);
    Modules::General::CustomPreferences::SetObjectValue(
        StoreAnalyticsHelper::CachedSubscriptionsServerRequestsKey, bodies, true);
    // Closed before a child starts, so that parent and child do not have the file open together.
    engine::Preferences::Close();
    tobble::testing::ScriptedAnswer slow;
    // Slows the flush so that a kill lands inside it: twelve bodies sent one after another would
    // need at least 12 × 15 = 180 ms, while the kill comes 0 to 59 ms after "ready".
    slow.delayMs = 15;
    server.Enqueue(Path, slow);
    // The fixed seed gives the same sequence of delays in every run.
    std::mt19937 random(20261227);
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            TobbleTestSupport::ChildProcess child(TobbleTestSupport::ChildProcess::SelfPath(),
                                                  {"--gtest_filter=StoreAnalyticsHelperTest.FlushingChild"},
                                                  {std::string(FlushChildPreferences) + "=" + preferences,
                                                   std::string(FlushChildServer) + "=" + server.Url()});
            std::optional<std::string> line;
            // Skips the test framework's own output. The loop also ends without a value if the
            // child closes its output early, which the assertion below reports.
            while ((line = child.ReadLine()) && *line != "ready") {
            }
            ASSERT_TRUE(line.has_value()) << "the child did not start";
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 60));
            child.Kill();
            // The child must be gone before its folders are removed and the preferences file is
            // opened here.
            child.Wait();
            // A killed process runs no TearDown, so its temporary folders are removed here, found
            // by the process id in their names.
            for (const char* prefix : {"tobble-platform-", "tobble-net-"}) {
                TobbleTestSupport::TempFolder::RemoveLeftBy(prefix + std::to_string(child.Pid()) +
                                                            "-FlushingChild");
            }
        }
        // Covers the requests of all rounds so far, because a body delivered in an earlier round
        // may rightly be gone from the list by now.
        std::set<std::string> seen;
        for (const auto& request : server.Requests()) {
            seen.insert(request.body);
        }
        engine::Preferences::Open(preferences);
        const auto cached = StoreAnalyticsHelper::CachedRequests();
        engine::Preferences::Close();
        const std::set<std::string> kept(cached.begin(), cached.end());
        for (const auto& body : bodies) {
            // Checked in one direction only. A body can be both received and still stored when the
            // kill falls between its arrival and its removal: sending twice is accepted, losing is
            // not.
            if (!seen.contains(body)) {
                EXPECT_TRUE(kept.contains(body)) << body << " was lost";
            }
        }
    }
    Restart();
}

}  // namespace
}  // namespace StoreTesting

/*
 * Drives a DesktopStore through buying, deferring, restoring and cancelling, and checks the
 * receipts it hands out with ReceiptValidator and SubscriptionReceiptParser. What the store
 * reports to its listener is queued through the dispatch option and runs when Pump drains the
 * queue, so a test acts, pumps, then compares the listener's list of event strings. Replacing the
 * store while the data folder stays the same plays the part of a restart. Malformed receipts are
 * made either by editing a genuine one, which leaves its signature stale, or by signing a
 * hand-built purchase, so that the signature holds and only the contents are wrong.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/base/Json.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/platform/purchasing/ReceiptParserException.h"
#include "engine/platform/purchasing/ReceiptSecurityException.h"
#include "engine/platform/purchasing/ReceiptValidator.h"
#include "engine/platform/purchasing/StoreSigningKey.h"
#include "engine/platform/purchasing/SubscriptionReceiptParser.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::test {
namespace {

using namespace engine::purchasing;

constexpr const char* App = "com.example.tobble";

// Records what the store reports, and answers purchases as told.
class RecordingListener : public IStoreListener {
public:
    void OnInitialized(IStoreController&, IGooglePlayStoreExtensions&) override { Add("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason, const std::optional<std::string>&) override {
        Add(std::string("initialize failed ") + InitializationFailureReasonName(reason));
    }
    // The receipt is stored at the moment of delivery. Tests that clear events do not clear
    // receipts, so after a clear the positions in the two lists no longer match; use
    // receipts.back() for the latest delivery.
    PurchaseProcessingResult ProcessPurchase(const std::shared_ptr<Product>& product) override {
        Add("purchase " + product->Definition().id);
        receipts.push_back(product->Receipt());
        return answer;
    }
    void OnPurchaseFailed(const std::shared_ptr<Product>& product, PurchaseFailureReason reason) override {
        Add("failed " + product->Definition().id + " " + PurchaseFailureReasonName(reason));
    }
    // The lock covers the append only. Tests read events and receipts directly, so they must do it
    // after Pump, when the store is idle and the queue is empty.
    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(entry));
    }

    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::string> receipts;
    // Read at each delivery, so it has to be set before the purchase is pumped. Complete finishes
    // the purchase at once; Pending leaves it open until ConfirmPendingPurchase.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
};

// The store's callbacks go to a queue the test drains on its own thread, as the main thread would.
class PurchasingTest : public ::testing::Test {
protected:
    PurchasingTest() { JavaVm::Instance().Reset(); }
    // The store has to go before the VM is reset. Left to the member destructors it would be
    // destroyed only after this body, when the VM state it was using had already been cleared.
    ~PurchasingTest() override {
        store.reset();
        JavaVm::Instance().Reset();
    }

    std::shared_ptr<DesktopStore> MakeStore(std::shared_ptr<ISystemDialogs> dialogs = nullptr) {
        DesktopStoreOptions options;
        options.packageName = App;
        options.dialogs = std::move(dialogs);
        // Queues the call without running it, whichever thread asks. The lambda holds a bare
        // pointer to the fixture, so no store made here may outlive the fixture.
        options.dispatch = [this](std::function<void()> call) {
            std::lock_guard lock(queueMutex);
            queue.push_back(std::move(call));
        };
        return std::make_shared<DesktopStore>(std::move(options));
    }
    // Waits for the store first, so that the calls its pending work leads to are in the queue,
    // then runs them in order until none is left, including those queued by the calls themselves.
    // The assertion leaves only this function: if the wait fails, the queue stays undrained and
    // the test body carries on.
    void Pump() {
        ASSERT_TRUE(store->WaitIdle());
        for (;;) {
            std::function<void()> call;
            {
                std::lock_guard lock(queueMutex);
                if (queue.empty()) {
                    return;
                }
                call = std::move(queue.front());
                queue.pop_front();
            }
            // Runs outside the lock, because a callback may make the store dispatch again, and
            // taking the non-recursive queueMutex twice on one thread would deadlock.
            call();
        }
    }
    // Only "coins" has a separate store id, "com.example.coins"; "no_ads" and "vip" go by the same
    // id on both sides. That is why calls addressed to the store's side name "com.example.coins"
    // while WithId takes "coins".
    void Start() {
        ConfigurationBuilder builder;
        builder.AddProduct("coins", ProductType::Consumable, {{"GooglePlay", "com.example.coins"}})
            .AddProduct("no_ads", ProductType::NonConsumable)
            .AddProduct("vip", ProductType::Subscription);
        store->Initialize(listener, builder);
        Pump();
    }
    void Buy(const std::string& id) {
        store->InitiatePurchase(store->WithId(id), R"({"placement":"shop"})");
        Pump();
    }

    // Declared first, so the scratch folder is set up before any store is made and is released
    // after the other members are gone.
    ScratchDataFolder data;
    std::mutex queueMutex;
    std::deque<std::function<void()>> queue;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<DesktopStore> store;
};

// A receipt is JSON nested as text: the envelope's "Payload" is a string holding the payload,
// whose "json" is a string holding the purchase. This opens the three layers, applies the change
// and packs them again from the inside out. The signature is not renewed, so an edited purchase no
// longer matches it. Because "json" is rewritten after the change, edits to it must go through the
// purchase argument, not the payload.
std::string Tampered(const std::string& receipt,
                     const std::function<void(Json& payload, Json& purchase)>& change) {
    auto envelope = Json::parse(receipt);
    auto payload = Json::parse(envelope["Payload"].get<std::string>());
    auto purchase = Json::parse(payload["json"].get<std::string>());
    change(payload, purchase);
    payload["json"] = purchase.dump();
    envelope["Payload"] = payload.dump();
    return envelope.dump();
}

TEST_F(PurchasingTest, ValidReceiptValidatesAndTamperedOnesDoNot) {
    store = MakeStore();
    Start();
    Buy("coins");
    ASSERT_EQ(listener->receipts.size(), 1U);
    const auto receipt = listener->receipts[0];

    ReceiptValidator validator(store->PublicKeyBase64(), App);
    auto purchases = validator.Validate(receipt);
    ASSERT_EQ(purchases.size(), 1U);
    EXPECT_EQ(purchases[0].productId, "com.example.coins");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // id begins with "GPA.".
    EXPECT_EQ(purchases[0].transactionId.rfind("GPA.", 0), 0U);

    // The first three keep the envelope intact and break the link between purchase and signature;
    // the last two fail on the envelope itself. All must surface as the same exception type, so a
    // caller needs a single catch.
    const std::vector<std::pair<const char*, std::string>> forged = {
        {"another product",
         Tampered(receipt, [](Json&, Json& purchase) { purchase["productId"] = "com.example.gems"; })},
        {"another signature", Tampered(receipt, [](Json& payload, Json&) { payload["signature"] = "AAAA"; })},
        {"no signature", Tampered(receipt, [](Json& payload, Json&) { payload.erase("signature"); })},
        {"not JSON", "{"},
        {"another store", R"({"Store":"AmazonApps","TransactionID":"t","Payload":"{}"})"},
    };
    for (const auto& [what, text] : forged) {
        EXPECT_THROW(validator.Validate(text), ReceiptSecurityException) << what;
    }
    // Key and signature are right here; only the package name differs, which shows that a receipt
    // is bound to its application.
    EXPECT_THROW(ReceiptValidator(store->PublicKeyBase64(), "com.other.app").Validate(receipt),
                 ReceiptSecurityException);

    // The key pair stays for later runs; a validator with another store's key refuses the receipt.
    auto firstKey = store->PublicKeyBase64();
    store.reset();
    store = MakeStore();
    EXPECT_EQ(store->PublicKeyBase64(), firstKey);
    // The path must change before the next MakeStore. A store made in the old folder would come up
    // with firstKey, as just checked, and the receipt would then validate.
    const auto otherFolder = data.Path() + "/other";
    ApplicationPaths::SetPersistentDataPath(otherFolder);
    auto otherStore = MakeStore();
    EXPECT_THROW(ReceiptValidator(otherStore->PublicKeyBase64(), App).Validate(receipt),
                 ReceiptSecurityException);
}

TEST_F(PurchasingTest, UnfinishedPurchasesComeBackUntilConfirmedAndOwnedOnesCannotBeBoughtTwice) {
    store = MakeStore();
    Start();
    // Pending keeps the first purchase open, so the second Buy is refused as a duplicate. The
    // listener is shared by the three stores below and keeps this answer, so the redelivery after
    // the restart does not finish the purchase before ConfirmPendingPurchase does.
    listener->answer = PurchaseProcessingResult::Pending;
    Buy("no_ads");
    Buy("no_ads");
    EXPECT_EQ(listener->events, (std::vector<std::string>{"initialized", "purchase no_ads",
                                                          "failed no_ads DuplicateTransaction"}));

    // A restart delivers the open purchase again; confirming it finishes it for good.
    store.reset();
    listener->events.clear();
    store = MakeStore();
    Start();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"initialized", "purchase no_ads"}));
    EXPECT_TRUE(store->WithId("no_ads")->HasReceipt());
    store->ConfirmPendingPurchase(store->WithId("no_ads"));

    store.reset();
    listener->events.clear();
    store = MakeStore();
    Start();
    // No "purchase no_ads" this time: the confirmation made before the store was dropped has been
    // kept, so the product is still owned but is no longer delivered.
    EXPECT_EQ(listener->events, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(store->WithId("no_ads")->HasReceipt());  // owned, with its receipt

    // A finished consumable can be bought again.
    listener->answer = PurchaseProcessingResult::Complete;
    Buy("coins");
    Buy("coins");
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"initialized", "purchase coins", "purchase coins"}));
}

TEST_F(PurchasingTest, ConfirmationDialogCancelAndRefusals) {
    auto dialogs = std::make_shared<RecordingSystemDialogs>();
    store = MakeStore(dialogs);
    Start();
    store->SetProductMetadata("vip", {"$4.99", "VIP", "", "USD", 4.99}, false);

    // The popup is already up when InitiatePurchase returns, so it can be checked without pumping.
    // Its message is built from the store id and the price.
    store->InitiatePurchase(store->WithId("coins"), "");
    ASSERT_TRUE(dialogs->CurrentPopup().has_value());
    EXPECT_EQ(dialogs->CurrentPopup()->message, "com.example.coins for $0.99");
    store->InitiatePurchase(store->WithId("no_ads"), "");  // one purchase at a time
    Pump();
    ASSERT_TRUE(dialogs->Press(SystemPopupRequest::Negative));
    Pump();
    store->InitiatePurchase(store->WithId("vip"), "");
    Pump();

    // The order follows the moment of refusal, not of request: "no_ads" fails while the "coins"
    // popup is still open, and "coins" fails only once the negative button is pressed.
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"initialized", "failed no_ads ExistingPurchasePending",
                                        "failed coins UserCancelled", "failed vip ProductUnavailable"}));

    // The scripted outcome takes the place of the player's answer: no button is pressed, yet the
    // purchase ends.
    store->ScriptPurchase(PurchaseOutcome::Decline);
    Buy("coins");
    EXPECT_EQ(listener->events.back(), "failed coins PaymentDeclined");
}

TEST_F(PurchasingTest, DeferredPurchaseIsReportedOffTheMainThreadAndDeliveredWhenPaid) {
    store = MakeStore();
    std::thread::id deferredOn;
    std::string deferredId;
    // This listener does not pass through the queue; it runs on the store's own thread and writes
    // the two locals without a lock. They may be read only after Pump has waited for the store,
    // and no deferral may happen once the test body has ended, since the store outlives them.
    store->SetDeferredPurchaseListener([&](const std::shared_ptr<Product>& product) {
        deferredOn = std::this_thread::get_id();
        deferredId = product->Definition().id;
    });
    Start();
    store->ScriptPurchase(PurchaseOutcome::Defer);
    Buy("coins");
    EXPECT_EQ(deferredId, "coins");
    EXPECT_NE(deferredOn, std::this_thread::get_id());
    EXPECT_TRUE(store->IsPurchasedProductDeferred(store->WithId("coins")));
    // A deferred purchase is neither delivered nor failed, so the listener has heard nothing
    // beyond the initialization.
    EXPECT_EQ(listener->events, std::vector<std::string>{"initialized"});

    ASSERT_TRUE(store->CompleteDeferredPurchase("com.example.coins"));
    Pump();
    EXPECT_EQ(listener->events.back(), "purchase coins");
    EXPECT_FALSE(store->IsPurchasedProductDeferred(store->WithId("coins")));
    EXPECT_EQ(
        ReceiptValidator(store->PublicKeyBase64(), App).Validate(listener->receipts.back())[0].purchaseState,
        0);
    // The first completion used up the deferred purchase, so a second one finds nothing to
    // complete and returns false instead of delivering twice.
    EXPECT_FALSE(store->CompleteDeferredPurchase("com.example.coins"));
}

TEST_F(PurchasingTest, RestoreRedeliversOwnedPurchasesThenReportsTheOutcome) {
    store = MakeStore();
    Start();
    Buy("no_ads");
    Buy("coins");
    listener->events.clear();
    std::vector<bool> outcomes;
    store->RestoreTransactions([&](bool ok) { outcomes.push_back(ok); });
    Pump();
    // "coins" is missing because it was completed as a consumable on delivery and is no longer
    // owned; only the non-consumable comes back.
    EXPECT_EQ(listener->events, std::vector<std::string>{"purchase no_ads"});
    store->SetRestoreSucceeds(false);
    store->RestoreTransactions([&](bool ok) { outcomes.push_back(ok); });
    Pump();
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

TEST_F(PurchasingTest, PurchaseHistoryArrivesOnTheBillingThread) {
    store = MakeStore();
    Start();
    Buy("coins");
    Buy("vip");

    // The code starts at -1, which differs from both codes expected below, so an answer that never
    // set it would be noticed.
    struct Answer {
        std::thread::id thread;
        int code = -1;
        std::vector<std::string> skus;
        std::int64_t time = 0;
    };
    std::mutex mutex;
    std::vector<Answer> answers;
    auto proxy = std::make_shared<FunctionJavaProxy>(
        FakeAndroidSide::BillingHistoryListenerName, [&](const std::string&, const JavaArgs& args) {
            Answer answer;
            answer.thread = std::this_thread::get_id();
            answer.code = std::get<JavaObjectRef>(args[0])->Call<std::int32_t>("getResponseCode");
            // The list may be null, in which case skus stays empty and time stays 0. Only the
            // first sku of each record is taken, and time ends up as that of the last record.
            if (auto list = JavaResultAs<JavaObjectRef>(args[1])) {
                for (int i = 0; i < list->Call<std::int32_t>("size"); ++i) {
                    auto record = list->Call<JavaObjectRef>("get", {i});
                    answer.skus.push_back(
                        record->Call<JavaObjectRef>("getSkus")->Call<std::string>("get", {0}));
                    answer.time = record->Call<std::int64_t>("getPurchaseTime");
                }
            }
            std::lock_guard lock(mutex);
            answers.push_back(answer);
            return JavaValue();
        });
    auto client = store->BillingClient();
    client->Call("queryPurchaseHistoryAsync", {std::string("inapp"), proxy});
    // Pumping between the two queries makes sure the first is answered before the response code is
    // changed; otherwise the 6 could reach it as well.
    Pump();
    store->SetHistoryResponseCode(6);
    client->Call("queryPurchaseHistoryAsync", {std::string("subs"), proxy});
    Pump();

    ASSERT_EQ(answers.size(), 2U);
    EXPECT_NE(answers[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(JavaVm::Instance().IsJavaThread(answers[0].thread));
    EXPECT_EQ(answers[0].code, 0);
    // The history still lists "coins" although it has already been consumed, and leaves out "vip"
    // because the query asked for "inapp".
    EXPECT_EQ(answers[0].skus, std::vector<std::string>{"com.example.coins"});
    EXPECT_GT(answers[0].time, 0);
    EXPECT_EQ(answers[1].code, 6);
    EXPECT_TRUE(answers[1].skus.empty());
}

// A receipt of the store's form over `purchase`, signed with `key` as the store signs.
std::string SignedReceipt(const StoreSigningKey& key, const Json& purchase,
                          const Json& details = Json::object()) {
    // The signature covers this exact text, so one string is both signed and embedded; dumping the
    // purchase separately for each would tie the result to both dumps being identical. The
    // skuDetails lie outside the signature.
    const std::string json = purchase.dump();
    const Json payload = {{"json", json}, {"signature", key.Sign(json)}, {"skuDetails", details.dump()}};
    return Json{{"Store", "GooglePlay"}, {"TransactionID", "token"}, {"Payload", payload.dump()}}.dump();
}

// Used to build a period whose parts fit one by one but not together. Sixty times "3000000Y" is
// 180,000,000 years, or 2,160,000,000 months, past the 32-bit limit of 2,147,483,647, while a
// single part is only 36,000,000 months.
std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// A well-formed purchase to vary one field at a time. The time is in milliseconds since 1970 and
// stands for 1 January 2026, 00:00 UTC. The change runs last, so it can replace a field with a
// value of another type.
Json Purchase(const std::function<void(Json&)>& change = {}) {
    Json purchase = {{"orderId", "GPA.1"},  {"packageName", App},
                     {"productId", "vip"},  {"purchaseTime", 1767225600000},
                     {"purchaseState", 0},  {"purchaseToken", "token"},
                     {"autoRenewing", true}};
    if (change) {
        change(purchase);
    }
    return purchase;
}

TEST_F(PurchasingTest, GenuinelySignedButMalformedReceiptsRaiseOnlyTheDocumentedErrors) {
    const auto key = StoreSigningKey::LoadOrCreate(data.Path() + "/key.pem");
    const ReceiptValidator validator(key->PublicKeyBase64(), App);
    // An unusual but well-formed state is not refused: the validator passes the signed number on
    // and leaves its meaning to the caller.
    EXPECT_EQ(validator.Validate(SignedReceipt(*key, Purchase([](Json& p) { p["purchaseState"] = 4; })))[0]
                  .purchaseState,
              4);
    // Each change is made before signing, so the signature matches and the field's form is the
    // only ground for refusal.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> refused = {
        {"time as text", [](Json& p) { p["purchaseTime"] = "yesterday"; }},
        {"time past 64 bits", [](Json& p) { p["purchaseTime"] = 1e300; }},
        {"negative time", [](Json& p) { p["purchaseTime"] = -1; }},
        {"state past 32 bits", [](Json& p) { p["purchaseState"] = 99999999999; }},
        {"state as a fraction", [](Json& p) { p["purchaseState"] = 0.5; }},
        {"negative state", [](Json& p) { p["purchaseState"] = -1; }},
    };
    for (const auto& [what, change] : refused) {
        EXPECT_THROW(validator.Validate(SignedReceipt(*key, Purchase(change))), ReceiptSecurityException)
            << what;
    }

    // The clock is fixed at 1 June 2026, five months after the default purchase time, so the
    // results do not depend on the day the test runs.
    auto parse = [&](const Json& purchase, const Json& details = Json::object()) {
        Product vip(ProductDefinition{"vip", "vip", ProductType::Subscription});
        vip.SetPurchase(SignedReceipt(*key, purchase, details), "GPA.1");
        return SubscriptionReceiptParser::Parse(vip, DateTime(2026, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    };
    // The baseline: an unchanged purchase with a valid period parses, and renewal keeps it
    // subscribed long after its first week. The failures below therefore come from the one value
    // each case alters.
    EXPECT_EQ(parse(Purchase(), {{"subscriptionPeriod", "P1W"}}).isSubscribed, SubscriptionResult::True);
    // The calendar cases step past the year 9999. From 2026, "P9999Y" leads to 12025 and 3,650,000
    // days are about 9,993 years, while 253402300800000 ms is the first instant of the year 10000.
    const std::vector<std::pair<const char*, std::pair<Json, Json>>> malformed = {
        {"period digits past 32 bits", {Purchase(), {{"subscriptionPeriod", "P99999999999D"}}}},
        {"period past the calendar", {Purchase(), {{"subscriptionPeriod", "P9999Y"}}}},
        {"period parts adding up past 32 bits",
         {Purchase(), {{"subscriptionPeriod", "P" + Repeated("3000000Y", 60)}}}},
        {"trial past the calendar", {Purchase(), {{"freeTrialPeriod", "P3650000D"}}}},
        {"period not a text", {Purchase(), {{"subscriptionPeriod", 7}}}},
        {"time past 64 bits", {Purchase([](Json& p) { p["purchaseTime"] = 1e300; }), Json::object()}},
        {"time past the calendar",
         {Purchase([](Json& p) { p["purchaseTime"] = 253402300800000; }), Json::object()}},
        {"renewal as text", {Purchase([](Json& p) { p["autoRenewing"] = "yes"; }), Json::object()}},
        {"product id not a text", {Purchase([](Json& p) { p["productId"] = 5; }), Json::object()}},
    };
    for (const auto& [what, receipt] : malformed) {
        EXPECT_THROW(parse(receipt.first, receipt.second), ReceiptParserException) << what;
    }
    Product vip(ProductDefinition{"vip", "vip", ProductType::Subscription});
    vip.SetPurchase(R"({"Store":5})", "GPA.1");
    EXPECT_THROW(SubscriptionReceiptParser::Parse(vip, DateTime::UtcNow()), ReceiptParserException);
}

TEST_F(PurchasingTest, InitializationFailures) {
    store = MakeStore();
    store->FailInitialization(InitializationFailureReason::AppNotKnown);
    Start();
    // The product is built by hand because initialization has failed. The purchase must still be
    // answered through the listener, as a failure, rather than go unanswered.
    store->InitiatePurchase(std::make_shared<Product>(ProductDefinition{"coins", "com.example.coins"}), "");
    Pump();
    // These are the store ids of all the products Start adds. With each of them unavailable, the
    // second Start has nothing to sell and fails for that reason.
    for (const char* id : {"com.example.coins", "no_ads", "vip"}) {
        store->SetProductMetadata(id, {}, false);
    }
    Start();
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"initialize failed AppNotKnown", "failed coins PurchasingUnavailable",
                                        "initialize failed NoProductsAvailable"}));
}

TEST_F(PurchasingTest, SubscriptionStateFollowsThePeriodsAndTheClockGiven) {
    store = MakeStore();
    store->SetSubscriptionPeriod("vip", "P1W");
    Start();
    Buy("vip");
    auto vip = store->WithId("vip");
    // The store stamps the purchase with its own time, so the base date is read back from the
    // receipt; a time taken in the test would not match to the tick.
    const auto bought = SubscriptionReceiptParser::Parse(*vip, DateTime::UtcNow()).purchaseDate;

    struct Case {
        const char* what;
        double daysLater;
        double expiresAfterDays;
        SubscriptionResult subscribed;
    };
    // The receipt stays the same and only the clock moves. With a period of 7 days, day 1 lies in
    // the first week, which ends on day 7 with 6 days left; day 10 lies in the second, which ends
    // on day 14 with 4 days left.
    const Case renewing[] = {
        {"first week", 1, 7, SubscriptionResult::True},
        {"renewed once", 10, 14, SubscriptionResult::True},
    };
    for (const auto& c : renewing) {
        auto info = SubscriptionReceiptParser::Parse(*vip, bought.AddDays(c.daysLater));
        EXPECT_EQ(info.expireDate.Ticks(), bought.AddDays(c.expiresAfterDays).Ticks()) << c.what;
        EXPECT_EQ(info.isSubscribed, c.subscribed) << c.what;
        EXPECT_EQ(info.isAutoRenewing, SubscriptionResult::True) << c.what;
        EXPECT_EQ(info.remainingTime.Ticks(),
                  (bought.AddDays(c.expiresAfterDays) - bought.AddDays(c.daysLater)).Ticks());
    }

    listener->events.clear();
    Buy("vip");  // a live subscription cannot be bought again
    EXPECT_EQ(listener->events, std::vector<std::string>{"failed vip DuplicateTransaction"});

    ASSERT_TRUE(store->CancelSubscription("vip"));
    // Without renewal the expiry stays at the end of the paid week: on day 10 it is still day 7,
    // not 14. The product fetched before the cancellation already shows it, so its receipt was
    // replaced in place.
    auto cancelled = SubscriptionReceiptParser::Parse(*vip, bought.AddDays(10));
    EXPECT_EQ(cancelled.isCancelled, SubscriptionResult::True);
    EXPECT_EQ(cancelled.isExpired, SubscriptionResult::True);
    EXPECT_EQ(cancelled.expireDate.Ticks(), bought.AddDays(7).Ticks());
    EXPECT_EQ(ReceiptValidator(store->PublicKeyBase64(), App).Validate(vip->Receipt()).size(),
              1U);  // still signed

    // "coins" has not been bought here either, yet the error is about its type, so the type is
    // checked before the receipt.
    EXPECT_THROW(SubscriptionReceiptParser::Parse(*store->WithId("coins"), DateTime::UtcNow()),
                 InvalidProductTypeException);
    Product unbought(ProductDefinition{"vip", "vip", ProductType::Subscription});
    EXPECT_THROW(SubscriptionReceiptParser::Parse(unbought, DateTime::UtcNow()), NullReceiptException);
}

TEST_F(PurchasingTest, FreeTrialComesFirst) {
    store = MakeStore();
    store->SetSubscriptionPeriod("vip", "P1M", "P3D");
    Start();
    Buy("vip");
    auto vip = store->WithId("vip");
    const auto bought = SubscriptionReceiptParser::Parse(*vip, DateTime::UtcNow()).purchaseDate;
    auto trial = SubscriptionReceiptParser::Parse(*vip, bought.AddDays(1));
    EXPECT_EQ(trial.isFreeTrial, SubscriptionResult::True);
    EXPECT_EQ(trial.expireDate.Ticks(), bought.AddDays(3).Ticks());
    // The paid month counts from the end of the trial, not from the purchase. Bought on 1 January,
    // the trial runs to 4 January and the first paid period to 4 February.
    auto paid = SubscriptionReceiptParser::Parse(*vip, bought.AddDays(4));
    EXPECT_EQ(paid.isFreeTrial, SubscriptionResult::False);
    EXPECT_EQ(paid.expireDate.Ticks(), bought.AddDays(3).AddMonths(1).Ticks());
}

}  // namespace
}  // namespace engine::test

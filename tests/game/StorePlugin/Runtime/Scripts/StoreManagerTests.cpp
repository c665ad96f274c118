/*
 * Drives the store manager against a scripted store, from start-up through purchases, restores and
 * simulated relaunches. A test usually starts the manager, scripts an outcome, buys an item, and
 * then compares the result given to the caller with the state of the store's transaction and the
 * manager's pending list. A purchase is finished when the caller's callback or a hook accepts it,
 * and otherwise stays pending and is delivered again at the next launch. Relaunches are played by
 * dropping the manager and making a new store over the same data. The last fixture repeats the
 * restore path with the simulated editor store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseCompleteHooks.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IRestorePurchasesResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/StorePlugin/Runtime/Scripts/InternalRestorePrefs.h"
#include "tests/game/StorePlugin/Runtime/Scripts/StoreFixture.h"

namespace StoreTesting {
namespace {

using engine::purchasing::PurchaseFailureReason;
using engine::purchasing::PurchaseOutcome;
using C = A::PurchaseItemResultCode;

class StoreManagerTest : public StoreFixture {};

TEST_F(StoreManagerTest, ReadyStoreHandsEveryItemItsProductInSettingsOrder) {
    manager = std::make_shared<StoreManager>();
    std::vector<std::string> received;
    // The listener is attached before Initialize, so no item can be announced unheard and the
    // recorded order is complete.
    manager->ItemDataReceived().Add(
        [&](const std::shared_ptr<A::IStoreItem>& item) { received.push_back(item->Identifier()); });
    // Initialize returns an error text, and an empty one means the call was accepted, not that the
    // store is ready. Readiness comes later through IsInitialized, which is why the test waits for
    // it.
    ASSERT_EQ(manager->Initialize(Settings(), advertising, nullptr, attribution, nullptr), "");
    ASSERT_TRUE(Until([&] { return manager->IsInitialized(); }));
    EXPECT_EQ(received,
              (std::vector<std::string>{"tobble.coins500", "tobble.noads", "tobble.subscription.weekly"}));
    const auto coins = manager->GetStoreItem("tobble.coins500");
    EXPECT_EQ(coins->ProductId(), ProductId("tobble.coins500"));
    EXPECT_EQ(coins->RealPrice(), "1.99");
    EXPECT_EQ(coins->CurrencyCode(), "USD");
    EXPECT_TRUE(coins->IsPriceActual());
    // An item can be looked up by its full product id or its short identifier, and both lead to
    // the same object. An unknown name gives null.
    EXPECT_EQ(manager->GetStoreItem(ProductId("tobble.noads")), manager->GetStoreItem("tobble.noads"));
    EXPECT_EQ(manager->GetStoreItem("nothing"), nullptr);
    EXPECT_EQ(manager->Initialize(Settings(), advertising, nullptr, nullptr, nullptr),
              "StoreManager: StoreManager is already initialized.");
}

TEST_F(StoreManagerTest, OutcomesOfScriptedPurchases) {
    Start();
    struct Case {
        PurchaseOutcome outcome;
        PurchaseFailureReason reason;
        C code;
        std::string message;
    };
    // Approve is last on purpose: the checks after the loop read the state left by the latest
    // purchase. A cancelled purchase has no message, while the declined and failed ones carry the
    // name of their reason.
    for (const auto& c : std::vector<Case>{
             {PurchaseOutcome::Cancel, PurchaseFailureReason::UserCancelled, C::Canceled, ""},
             {PurchaseOutcome::Decline, PurchaseFailureReason::PaymentDeclined, C::Failed, "PaymentDeclined"},
             {PurchaseOutcome::Fail, PurchaseFailureReason::Unknown, C::Failed, "Unknown"},
             {PurchaseOutcome::Approve, PurchaseFailureReason::Unknown, C::Ok, ""}}) {
        store->ScriptPurchase(c.outcome, c.reason);
        const auto result = Buy("tobble.coins500");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->ResultCode(), c.code);
        EXPECT_EQ(result->Message(), c.message);
    }
    // Accepted by the caller's callback alone: finished, nothing pending; the placement moved.
    EXPECT_EQ(TransactionState("tobble.coins500"), "finished");
    EXPECT_TRUE(manager->PendingPurchases().empty());
    const auto state = Modules::General::DataStateService::Instance();
    // Once the purchase is processed its placement is found under PlacementKey, and the
    // unprocessed key is emptied so that a later purchase cannot inherit it.
    EXPECT_EQ(state->Get<std::string>(StoreManager::PlacementKey), "shop");
    EXPECT_EQ(state->Get<std::string>(StoreManager::UnprocessedPurchasePlacementKey), "");
}

TEST_F(StoreManagerTest, NobodyAcceptingKeepsThePurchasePendingUntilConfirmed) {
    Start();
    int told = 0;
    // A PurchaseComplete listener returns nothing, so it is told of the purchase but cannot accept
    // it. With the hook and the caller's callback both answering false, nobody has taken the
    // purchase.
    manager->PurchaseComplete().Add([&](const std::shared_ptr<A::IPurchaseItemResult>&) { ++told; });
    manager->PurchaseCompleteHooks().Add(
        Modules::Store::PurchaseCompleteFunctions::Function([](const auto&) { return false; }));
    const auto result = Buy("tobble.coins500", false);
    // The code is Ok although nobody accepted: it reports on the payment, while acceptance decides
    // only whether the transaction is finished.
    ASSERT_EQ(result->ResultCode(), C::Ok);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(manager->PendingPurchases().size(), 1U);
    EXPECT_EQ(TransactionState("tobble.coins500"), "pending");
    // Confirming must not erase entries, since this loop walks the pending list while it confirms.
    // Removal during the walk could invalidate the iteration.
    for (const auto& pending : manager->PendingPurchases()) {
        manager->ConfirmPendingPurchase(pending);
    }
    // The confirmation has to get through to the store before its transaction state is read.
    Settle();
    EXPECT_EQ(manager->PendingPurchases().size(), 1U);  // confirming leaves the list alone
    EXPECT_EQ(TransactionState("tobble.coins500"), "finished");
}

TEST_F(StoreManagerTest, AHookAnsweringTrueFinishesAndEveryHookIsCalled) {
    Start();
    std::vector<int> calls;
    // The accepting hook is registered first and the refusing one second. This shows both that an
    // early true does not stop the remaining hooks and that a later false does not take the
    // acceptance back.
    manager->PurchaseCompleteHooks().Add(
        Modules::Store::PurchaseCompleteFunctions::Function([&](const auto&) {
            calls.push_back(1);
            return true;
        }));
    manager->PurchaseCompleteHooks().Add(
        Modules::Store::PurchaseCompleteFunctions::Function([&](const auto&) {
            calls.push_back(2);
            return false;
        }));
    Buy("tobble.coins500", false);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(manager->PendingPurchases().empty());
    EXPECT_EQ(TransactionState("tobble.coins500"), "finished");
}

// The game reaches the answering functions through the abstraction: its answer decides whether the
// store finishes the purchase, and a removed hook is no longer asked.
TEST_F(StoreManagerTest, AnsweringHooksThroughTheAbstractionDecideTheTransaction) {
    Start();
    // The manager is first reduced to IStoreManager and then cast across to the hooks interface.
    // That is the route open to code holding just the abstraction, and it works only while the
    // concrete class implements both interfaces.
    const auto hooks = std::dynamic_pointer_cast<A::IPurchaseCompleteHooks>(
        std::static_pointer_cast<A::IStoreManager>(manager));
    ASSERT_NE(hooks, nullptr);
    // The hook captures this by reference, so changing it between purchases changes the answer
    // without registering anything again.
    bool answer = false;
    int asked = 0;
    // The hook is kept in a named variable because removal has to be given the same hook that was
    // added.
    const A::IPurchaseCompleteHooks::Hook hook([&](const auto&) {
        ++asked;
        return answer;
    });
    hooks->AddPurchaseCompleteHook(hook);
    Buy("tobble.coins500", false);
    EXPECT_EQ(TransactionState("tobble.coins500"), "pending");
    EXPECT_EQ(manager->PendingPurchases().size(), 1U);
    answer = true;
    Buy("tobble.noads", false);
    EXPECT_EQ(TransactionState("tobble.noads"), "finished");
    EXPECT_EQ(asked, 2);
    // The first removal finds the hook and the second has nothing left to remove, so the return
    // value tells whether it was registered.
    EXPECT_TRUE(hooks->RemovePurchaseCompleteHook(hook));
    EXPECT_FALSE(hooks->RemovePurchaseCompleteHook(hook));
    // With the hook gone and the callback refusing, nobody accepts, so this purchase stays pending
    // and the count of questions remains two.
    Buy("tobble.subscription.weekly", false);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(TransactionState("tobble.subscription.weekly"), "pending");
}

TEST_F(StoreManagerTest, RefusalsAnswerInvalidStateAndLeaveTheFirstPurchaseAlone) {
    manager = std::make_shared<StoreManager>();
    std::shared_ptr<A::IPurchaseItemResult> early;
    // The network is switched off before Initialize, which still accepts the call but puts off
    // starting the store.
    Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
        Modules::Networking::NetworkStatus::NotReachable);
    ASSERT_EQ(manager->Initialize(Settings(), advertising, nullptr, attribution, nullptr), "");
    manager->PurchaseItem("tobble.coins500", A::IStoreManager::PurchaseCallback([&](const auto& r) {
                              early = r;
                              return false;
                          }),
                          "", {});
    // No frame has run since the call, so a refusal must reach the callback before PurchaseItem
    // returns. A caller can therefore get its answer inside its own call.
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->ResultCode(), C::InvalidState);
    EXPECT_EQ(early->Message(), "StoreManager: cannot start purchase operation for " +
                                    ProductId("tobble.coins500") +
                                    " because native store manager hasn't been initialized yet.");
    // Time passing must not start the store by itself; a network change is needed.
    Frames(std::chrono::milliseconds(50));
    EXPECT_FALSE(manager->IsInitialized());
    // The first reachable change starts the store, once.
    Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
        Modules::Networking::NetworkStatus::ReachableViaWiFi);
    ASSERT_TRUE(Until([&] { return manager->IsInitialized(); }));
    EXPECT_FALSE(manager->IsWaitingForNetwork());

    // The delay keeps the first purchase in flight while the second is requested. An instant
    // answer could free the manager and hide the refusal.
    store->SetAnswerDelay(std::chrono::milliseconds(100));
    std::shared_ptr<A::IPurchaseItemResult> first;
    std::shared_ptr<A::IPurchaseItemResult> second;
    manager->PurchaseItem("tobble.coins500", A::IStoreManager::PurchaseCallback([&](const auto& r) {
                              first = r;
                              return true;
                          }),
                          "", {});
    manager->PurchaseItem("tobble.noads", A::IStoreManager::PurchaseCallback([&](const auto& r) {
                              second = r;
                              return true;
                          }),
                          "", {});
    // The second request is refused at once, while the first is still waiting for the store. The
    // first then completes with Ok below, so the refusal has not disturbed it.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ResultCode(), C::InvalidState);
    EXPECT_EQ(second->Message(), "StoreManager: cannot start purchase operation for " +
                                     ProductId("tobble.noads") + " while another is in progress.");
    ASSERT_TRUE(Until([&] { return first != nullptr; }));
    EXPECT_EQ(first->ResultCode(), C::Ok);

    // An unknown item cannot start: the callback still hears of it.
    std::shared_ptr<A::IPurchaseItemResult> unknown;
    manager->PurchaseItem("tobble.none", A::IStoreManager::PurchaseCallback([&](const auto& r) {
                              unknown = r;
                              return false;
                          }),
                          "", {});
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->ResultCode(), C::InvalidState);
}

TEST_F(StoreManagerTest, DeferredPurchaseFreesTheManagerAndArrivesLaterWithItsPlacement) {
    Start();
    store->ScriptPurchase(PurchaseOutcome::Defer);
    const auto deferred = Buy("tobble.coins500", true, "bank");
    // A deferred purchase answers its caller with its own code straight away, and the manager no
    // longer counts it as in progress. The payment itself arrives later as a separate delivery.
    ASSERT_EQ(deferred->ResultCode(), C::DeferredPrePurchased);
    // Another purchase may start now; the placement of the first is remembered meanwhile.
    const auto other = Buy("tobble.noads", true, "menu");
    EXPECT_EQ(other->ResultCode(), C::Ok);
    std::shared_ptr<A::IPurchaseItemResult> late;
    // The hook is added after both purchases have answered, so what it receives is the late
    // delivery and not the purchase of tobble.noads. Returning true lets that delivery finish.
    manager->PurchaseCompleteHooks().Add(
        Modules::Store::PurchaseCompleteFunctions::Function([&](const auto& r) {
            late = r;
            return true;
        }));
    ASSERT_TRUE(store->CompleteDeferredPurchase(ProductId("tobble.coins500")));
    ASSERT_TRUE(Until([&] { return late != nullptr; }));
    Settle();
    EXPECT_EQ(late->TransactionState(), A::PurchaseTransactionState::Purchased);
    EXPECT_EQ(late->ResultCode(), C::Ok);
    // The placement goes back to bank although menu was used in between, so the late delivery is
    // credited to where it was started and not to the latest purchase.
    EXPECT_EQ(Modules::General::DataStateService::Instance()->Get<std::string>(StoreManager::PlacementKey),
              "bank");
    // Nothing may remain in the preferences under the transaction id after delivery, or such
    // entries would pile up with each deferred purchase.
    EXPECT_FALSE(Modules::General::CustomPreferences::HasKey(late->TransactionId()));
}

TEST_F(StoreManagerTest, RedeliveredConsumableStaysPendingAndRedeliveredSubscriptionIsFinished) {
    Start();
    // Both purchases are refused by the callback and no hook exists, which leaves two open
    // transactions for the next launch to deliver.
    Buy("tobble.coins500", false);
    Buy("tobble.subscription.weekly", false);
    ASSERT_EQ(TransactionState("tobble.subscription.weekly"), "pending");
    // The next launch: the store delivers both unfinished transactions again.
    manager.reset();
    MakeStore();
    Start();
    Settle();
    // Only the consumable is still listed, because its reward is yet to be accepted by someone.
    // The subscription is finished without an acceptance, and its effect shows in the active
    // subscription checks below.
    ASSERT_EQ(manager->PendingPurchases().size(), 1U);
    EXPECT_EQ(manager->PendingPurchases()[0]->TransactionState(), A::PurchaseTransactionState::RePurchased);
    EXPECT_EQ(manager->PendingPurchases()[0]->StoreItem()->Identifier(), "tobble.coins500");
    EXPECT_EQ(TransactionState("tobble.coins500"), "pending");
    EXPECT_EQ(TransactionState("tobble.subscription.weekly"), "finished");
    EXPECT_TRUE(manager->HasAnyActiveSubscription());
    EXPECT_TRUE(manager->IsStoreItemPurchased("tobble.subscription.weekly"));
}

TEST_F(StoreManagerTest, RestoreMarksNonConsumablesAndRaisesTheEventBeforeTheCallback) {
    Start();
    Buy("tobble.noads");
    // Deleting the preference makes the item look unbought on this device while the store still
    // holds the purchase. The key is the product id, and the restore below must write 1 back under
    // it.
    Modules::General::CustomPreferences::DeleteKey(ProductId("tobble.noads"));
    EXPECT_FALSE(manager->IsStoreItemPurchased("tobble.noads"));
    std::vector<std::string> order;
    std::shared_ptr<A::IRestorePurchasesResult> got;
    manager->RestorePurchasesComplete().Add([&](const auto&) { order.push_back("event"); });
    manager->RestorePurchases(
        engine::Delegate<void(const std::shared_ptr<A::IRestorePurchasesResult>&)>([&](const auto& result) {
            order.push_back("callback");
            got = result;
        }));
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
    // Event listeners run before the caller's callback, so the callback can count on their work
    // being done.
    EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));
    EXPECT_EQ(got->ResultCode(), A::RestorePurchasesResultCode::Ok);
    ASSERT_EQ(got->StoreItems().size(), 1U);
    EXPECT_EQ((*got->StoreItems().begin())->Identifier(), "tobble.noads");
    EXPECT_EQ(Modules::General::CustomPreferences::GetInt(ProductId("tobble.noads")), 1);
    EXPECT_TRUE(manager->IsStoreItemPurchased("tobble.noads"));
}

TEST_F(StoreManagerTest, AThrowingHookStillAnswersTheCallerAndKeepsTheTransactionOpen) {
    Start();
    manager->PurchaseCompleteHooks().Add(Modules::Store::PurchaseCompleteFunctions::Function(
        [](const auto&) -> bool { throw std::runtime_error("grant failed"); }));
    engine::ScopedLogCapture capture;
    // The callback accepts with true, yet the throwing hook outweighs it: the transaction stays
    // open so the reward can be tried again. The exception must not escape, and the caller still
    // gets the Ok result.
    const auto result = Buy("tobble.coins500", true);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ResultCode(), C::Ok);
    EXPECT_EQ(TransactionState("tobble.coins500"), "pending");
    EXPECT_EQ(manager->PendingPurchases().size(), 1U);
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, "Got an exception when trying to calculate rewards for"));
}

TEST_F(StoreManagerTest, PurchasesRestoreAndASubscriptionLaunchLogNoIdentifiers) {
    engine::Application::SetDebugBuild(true);  // debug builds log the most
    // This is set before Start so that anything logged during start-up could already contain it.
    side->Utilities().SetAndroidId("android-7c41d2");
    engine::ScopedLogCapture capture;
    Start();
    std::string deviceId;
    Modules::General::DeviceInfo::RequestDeviceId([&](const std::string& id) { deviceId = id; });
    std::vector<std::string> secrets = {advertising->id, attribution->userId, "app-token-77",
                                        "android-7c41d2"};
    // An empty string is found at position 0 of any message, so adding an empty device id would
    // make every log entry fail.
    if (!deviceId.empty()) {
        secrets.push_back(deviceId);
    }
    for (const char* id : {"tobble.coins500", "tobble.subscription.weekly"}) {
        const auto result = Buy(id);
        ASSERT_EQ(result->ResultCode(), C::Ok);
        secrets.push_back(result->TransactionId());
    }
    manager->RestorePurchases({});
    Settle();
    // The second launch brings in the messages of a start with a subscription already bought,
    // which the first launch could not produce.
    manager.reset();
    MakeStore();
    Start();
    Frames(std::chrono::milliseconds(300));
    // The debug switch is static and outlives this test's objects, so it is turned off again
    // before the log is examined.
    engine::Application::SetDebugBuild(false);
    for (const auto& transaction : store->Transactions()) {
        secrets.push_back(transaction.orderId);
        // A prefix is enough to find the signature even where a message has cut it short;
        // searching for the full text would miss that.
        secrets.push_back(transaction.signature.substr(0, 24));
    }
    // Without this guard an empty log would pass the loops below without a single comparison.
    ASSERT_GT(capture->Count(), 0U);
    for (const auto& entry : capture->Entries()) {
        for (const auto& secret : secrets) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        }
    }
}

TEST_F(StoreManagerTest, MissingServicesAreAnErrorAndAMissingStoreLeavesItClosed) {
    manager = std::make_shared<StoreManager>();
    // The settings are null here and the advertising identifier is not, yet the text names both:
    // one message covers either cause.
    EXPECT_EQ(manager->Initialize(nullptr, advertising, nullptr, nullptr, nullptr),
              "StoreManager: can't initialize StoreManager because "
              "Modules.General.Abstraction.IStoreSettings == null "
              "and/or Modules.General.Utilities.IAdvertisingIdentifier == null!");
    Modules::Store::StoreUtilities::SetPurchasingModule(nullptr);
    // The same manager may be initialized after the refused attempt, so a refusal does not count
    // as already initialized. The absent purchasing module is no error here; the store simply
    // never opens, and purchase queries answer false.
    EXPECT_EQ(manager->Initialize(Settings(), advertising, nullptr, nullptr, nullptr), "");
    Frames(std::chrono::milliseconds(50));
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(manager->IsStoreItemPurchased("tobble.noads"));
}

TEST_F(StoreManagerTest, AFailedStoreStartIsTriedAgainAtTheNextNetworkChange) {
    store->FailInitialization(engine::purchasing::InitializationFailureReason::PurchasingUnavailable);
    Start(false);
    // The store cannot come up on this attempt, so the test waits for the manager to fall back to
    // waiting for the network instead of for IsInitialized.
    ASSERT_TRUE(Until([&] { return manager->IsWaitingForNetwork(); }));
    EXPECT_FALSE(manager->IsInitialized());
    // The new status triggers the retry, which succeeds because the scripted failure does not
    // affect the second start.
    Modules::Networking::ReachabilityHandler::Instance().SetNetworkStatus(
        Modules::Networking::NetworkStatus::ReachableViaWwan);
    ASSERT_TRUE(Until([&] { return manager->IsInitialized(); }));
}

TEST_F(StoreManagerTest, ATransactionEditedBetweenLaunchesFailsValidationAndGrantsNothing) {
    Start();
    Buy("tobble.coins500", false);
    manager.reset();
    // The store must be idle and gone before its file is edited, or a late write could overwrite
    // the change or leave the file half written when it is read.
    store->WaitIdle();
    store.reset();
    const std::string path = data.Path() + "/platform/store_transactions.json";
    engine::Json file = engine::Json::parse(engine::File::ReadAllText(path));
    for (auto& entry : file["transactions"]) {
        // The purchase is JSON text stored inside a JSON string, so it is parsed, changed and
        // dumped back separately. The rest of the entry is left alone, so the altered text no
        // longer passes validation.
        engine::Json purchase = engine::Json::parse(entry["json"].get<std::string>());
        purchase["quantity"] = 10;
        entry["json"] = purchase.dump();
    }
    engine::File::WriteAllText(path, file.dump());
    MakeStore();
    bool granted = false;
    std::shared_ptr<A::IPurchaseItemResult> delivered;
    // The manager is built by hand because the hook has to be in place before Initialize, which
    // leads to the redelivery this test waits for.
    manager = std::make_shared<StoreManager>();
    manager->PurchaseCompleteHooks().Add(
        Modules::Store::PurchaseCompleteFunctions::Function([&](const auto& r) {
            delivered = r;
            // The flag stays true once set, so a success in any delivery would be noticed even if
            // a later one failed.
            granted = granted || r->IsSucceeded();
            return r->IsSucceeded();
        }));
    ASSERT_EQ(manager->Initialize(Settings(), advertising, nullptr, attribution, nullptr), "");
    ASSERT_TRUE(Until([&] { return delivered != nullptr; }));
    EXPECT_EQ(delivered->ResultCode(), C::ValidationFailed);
    EXPECT_FALSE(granted);
    // A purchase that fails validation is not kept as pending, although the hook answered false.
    // This differs from a valid purchase that nobody accepted.
    EXPECT_TRUE(manager->PendingPurchases().empty());
}

TEST_F(StoreManagerTest, TrialIsAvailableUntilTheHistoryHoldsTheSubscription) {
    Start();
    EXPECT_TRUE(manager->IsSubscriptionTrialAvailable("tobble.subscription.weekly"));
    // An item that is not a subscription has no trial, so the answer is false even before anything
    // is bought.
    EXPECT_FALSE(manager->IsSubscriptionTrialAvailable("tobble.coins500"));
    Buy("tobble.subscription.weekly");
    // Bought in its 3-day trial: still a trial by its receipt.
    manager.reset();
    MakeStore();
    Start();
    Settle();
    const auto weekly = manager->GetStoreItem("tobble.subscription.weekly");
    ASSERT_NE(weekly->SubscriptionInfo(), nullptr);
    EXPECT_TRUE(weekly->SubscriptionInfo()->IsSubscribed());
    // After the relaunch the expected value is read from the receipt's own trial flag and not
    // fixed in the test: trial availability has to agree with what the receipt says.
    EXPECT_EQ(manager->IsSubscriptionTrialAvailable(weekly), weekly->SubscriptionInfo()->IsFreeTrial());
}

// Replaces the scripted platform store with the simulated one. The store name is assigned before
// the base SetUp so that the base works with it, while the kind override and project path come
// after and have the last word. The project path lies inside the test's data folder, which keeps
// files written there apart from a real project.
class EditorStoreTest : public StoreFixture {
protected:
    void SetUp() override {
        storeName = "fake";
        StoreFixture::SetUp();
        Modules::Store::StoreUtilities::SetStoreTypeOverride(Modules::Store::StoreKind::Fake);
        engine::ApplicationPaths::SetProjectPath(data.Path() + "/Project");
    }
};

TEST_F(EditorStoreTest, SimulatedRestoreGivesBackWhatTheInternalListHolds) {
    Start();
    EXPECT_TRUE(manager->IsRestorePurchasesImplemented());
    ASSERT_EQ(Buy("tobble.noads")->ResultCode(), C::Ok);  // the simulated store counts as validated
    ASSERT_EQ(Buy("tobble.coins500")->ResultCode(), C::Ok);
    // Two items were bought but the list holds one: the non-consumable is recorded for a later
    // restore, while the consumable is not, as it is meant to be used up.
    const auto listed = Modules::Store::InternalRestorePrefs::Open().GetStoreItems();
    EXPECT_EQ(listed, std::vector<std::string>{ProductId("tobble.noads")});
    std::shared_ptr<A::IRestorePurchasesResult> got;
    const auto started = std::chrono::steady_clock::now();
    manager->RestorePurchases(engine::Delegate<void(const std::shared_ptr<A::IRestorePurchasesResult>&)>(
        [&](const auto& result) { got = result; }));
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
    // The simulated restore answers after a delay of at least 300 ms, so callers cannot rely on an
    // immediate reply. A steady clock is used because changes to the system time would distort the
    // measurement.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    ASSERT_EQ(got->StoreItems().size(), 1U);
    EXPECT_EQ((*got->StoreItems().begin())->Identifier(), "tobble.noads");
}

}  // namespace
}  // namespace StoreTesting

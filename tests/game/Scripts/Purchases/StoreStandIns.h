/*
 * In-memory doubles of the store interfaces that let a test decide when and how a purchase or
 * restore ends. Requests made with an item are recorded in public fields and never finish on their
 * own; the test then runs a stored callback, or raises the completion event with a result it
 * built. Public fields set beforehand supply the answers to queries, while many other queries
 * return fixed values. The second store extends the first with hooks whose answers the deliverer
 * gets back.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseCompleteHooks.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseItemResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IRestorePurchasesResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"

namespace PurchasesTests {

namespace A = Modules::General::Abstraction;

// A product with the fields the purchases service reads.
class StoreItem final : public A::IStoreItem {
public:
    enum class Kind { Consumable, NonConsumable, Subscription };
    // The kind fixes the three type queries, so exactly one of them is true for an item.
    StoreItem(std::string id, Kind itemKind) : identifier(std::move(id)), kind(itemKind) {}

    engine::Event<>& DataReceived() override { return dataReceived; }
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>& PurchaseComplete() override {
        return complete;
    }
    // Shares one event with PurchaseComplete, so a handler subscribed to both runs twice for a
    // single invoke.
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>& PurchaseRestored() override {
        return complete;
    }
    std::string Identifier() const override { return identifier; }
    // Derived from the identifier on each call: "coins" gives the fixed prefix followed by
    // "coins", and changing the field changes this too.
    std::string ProductId() const override { return "com.tobble." + identifier; }
    std::string ParentProductId() const override { return {}; }
    bool HasParentProduct() const override { return false; }
    int Tier() const override { return 1; }
    float TierPrice() const override { return tierPrice; }
    A::StoreItemStatus Status() const override { return status; }
    std::string LocalizedPrice() const override { return localizedPrice; }
    // Same text as LocalizedPrice. TierPrice comes from a separate number, so a test that changes
    // the price must set both fields to keep them in step.
    std::string RealPrice() const override { return localizedPrice; }
    std::string CurrencyCode() const override { return {}; }
    std::string Title() const override { return identifier; }
    std::string Description() const override { return {}; }
    bool IsConsumable() const override { return kind == Kind::Consumable; }
    bool IsNonConsumable() const override { return kind == Kind::NonConsumable; }
    bool IsSubscription() const override { return kind == Kind::Subscription; }
    bool IsPriceActual() const override { return status == A::StoreItemStatus::Actual; }
    bool IsPurchased() const override { return purchased; }
    std::shared_ptr<A::ISubscriptionInfo> SubscriptionInfo() const override { return nullptr; }
    A::SubscriptionType SubscriptionType() const override { return A::SubscriptionType::None; }
    bool IsIdentifierEqualsTo(const std::string& id) const override { return id == identifier; }
    // Compares against the prefixed form, so the bare identifier does not match here.
    bool IsProductIdEqualsTo(const std::string& id) const override { return id == ProductId(); }
    // Does nothing: the callback is never run and no store records the call.
    void Purchase(PurchaseCallback, const std::string&, PreNativeCallback) override {}

    std::string identifier;
    Kind kind;
    float tierPrice = 0.99f;
    A::StoreItemStatus status = A::StoreItemStatus::Actual;
    std::string localizedPrice = "$0.99";
    // Read only by this item's IsPurchased; Store::IsStoreItemPurchased answers false whatever is
    // set here.
    bool purchased = true;

private:
    engine::Event<> dataReceived;
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&> complete;
};

class PurchaseResult final : public A::IPurchaseItemResult {
public:
    // The transaction state does not follow the success flag. With ok false and the last argument
    // omitted, the result code is Failed while the state is still Purchased, so pass the state
    // explicitly when a test depends on it.
    PurchaseResult(std::shared_ptr<A::IStoreItem> storeItem, bool ok, std::string transaction,
                   A::PurchaseTransactionState transactionState = A::PurchaseTransactionState::Purchased)
        : item(std::move(storeItem)), succeeded(ok), id(std::move(transaction)), state(transactionState) {}
    A::PurchaseItemResultCode ResultCode() const override {
        return succeeded ? A::PurchaseItemResultCode::Ok : A::PurchaseItemResultCode::Failed;
    }
    std::string Message() const override { return {}; }
    std::shared_ptr<A::IStoreItem> StoreItem() const override { return item; }
    std::string TransactionId() const override { return id; }
    A::PurchaseTransactionState TransactionState() const override { return state; }
    A::PurchaseValidationState ValidationState() const override { return {}; }
    bool IsSucceeded() const override { return succeeded; }
    // Fixed, and independent of both the success flag and ValidationState.
    bool IsValidated() const override { return true; }

private:
    std::shared_ptr<A::IStoreItem> item;
    bool succeeded;
    std::string id;
    A::PurchaseTransactionState state;
};

class RestoreResult final : public A::IRestorePurchasesResult {
public:
    // The set compares pointers, not identifiers, so two separate items with the same identifier
    // both stay in it.
    explicit RestoreResult(std::unordered_set<std::shared_ptr<A::IStoreItem>> restored)
        : items(std::move(restored)) {}
    A::RestorePurchasesResultCode ResultCode() const override { return {}; }
    std::string Message() const override { return {}; }
    std::unordered_set<std::shared_ptr<A::IStoreItem>> StoreItems() const override { return items; }
    bool IsSucceeded() const override { return true; }

private:
    std::unordered_set<std::shared_ptr<A::IStoreItem>> items;
};

// Records the calls of the purchases service; the test delivers results through Complete.
class Store : public A::IStoreManager {
public:
    engine::Event<const std::shared_ptr<A::IStoreItem>&>& ItemDataReceived() override { return itemData; }
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>& PurchaseComplete() override {
        return complete;
    }
    engine::Event<const std::shared_ptr<A::IRestorePurchasesResult>&>& RestorePurchasesComplete() override {
        return restored;
    }
    // Hands out a copy, so the caller can confirm purchases while looping over it.
    std::vector<std::shared_ptr<A::IPurchaseItemResult>> PendingPurchases() const override { return pending; }
    void PurchaseItem(const std::shared_ptr<A::IStoreItem>& item, PurchaseCallback callback,
                      const std::string&, PreNativeCallback) override {
        // A null item is logged as an empty string, which keeps one entry per call.
        purchased.push_back(item ? item->Identifier() : std::string());
        // Only the latest callback is kept: after two purchases the list has two entries, but the
        // first callback is gone.
        lastCallback = callback;
    }
    // Purchases by identifier leave no trace: neither the list nor lastCallback changes.
    void PurchaseItem(const std::string&, PurchaseCallback, const std::string&, PreNativeCallback) override {}
    bool IsRestorePurchasesImplemented() const override { return true; }
    void RestorePurchases(
        engine::Delegate<void(const std::shared_ptr<A::IRestorePurchasesResult>&)> callback) override {
        // Kept for the test to run with a result of its choice; the restore event is not raised
        // here.
        restoreCallback = callback;
    }
    std::vector<std::shared_ptr<A::IStoreItem>> StoreItems() const override { return items; }
    bool IsSandboxEnvironment() const override { return false; }
    std::shared_ptr<A::IStoreItem> GetStoreItem(const std::string& identifier) override {
        for (const auto& item : items) {
            // The first match wins when identifiers repeat, and an unknown one gives null. Entries
            // are dereferenced unchecked, so the list must hold no null pointers.
            if (item->Identifier() == identifier) {
                return item;
            }
        }
        return nullptr;
    }
    bool IsStoreItemPurchased(const std::shared_ptr<A::IStoreItem>&) override { return false; }
    bool IsStoreItemPurchased(const std::string&) override { return false; }
    std::shared_ptr<A::ISubscriptionRewardManager> SubscriptionRewardManager() override { return nullptr; }
    bool IsFakeSubscriptionEnabled() const override { return false; }
    void SetIsFakeSubscriptionEnabled(bool) override {}
    // Depends on the active list alone; a subscription placed only in items does not count,
    // whatever its purchased flag.
    bool HasAnyActiveSubscription() const override { return !active.empty(); }
    std::vector<std::shared_ptr<A::IStoreItem>> GetActiveSubscriptions() override { return active; }
    bool IsSubscriptionTrialAvailable(const std::shared_ptr<A::IStoreItem>&) override { return false; }
    bool IsSubscriptionTrialAvailable(const std::string&) override { return false; }
    void ConfirmPendingPurchase(const std::shared_ptr<A::IPurchaseItemResult>& result) override {
        // Repeated confirmations of one result are all kept, so a test can detect them. The
        // pending list is left as it was.
        confirmed.push_back(result);
    }
    bool IsInitialized() const override { return initialized; }

    // The store delivering a result to its handlers.
    void Complete(const std::shared_ptr<A::IPurchaseItemResult>& result) { complete.Invoke(result); }

    std::vector<std::shared_ptr<A::IStoreItem>> items;
    std::vector<std::shared_ptr<A::IStoreItem>> active;
    std::vector<std::shared_ptr<A::IPurchaseItemResult>> pending;
    std::vector<std::shared_ptr<A::IPurchaseItemResult>> confirmed;
    std::vector<std::string> purchased;
    // Not run by Complete, which only raises the event; a test that wants both paths must trigger
    // each.
    PurchaseCallback lastCallback;
    engine::Delegate<void(const std::shared_ptr<A::IRestorePurchasesResult>&)> restoreCallback;
    // Set to false to present a store that is not ready yet.
    bool initialized = true;

private:
    engine::Event<const std::shared_ptr<A::IStoreItem>&> itemData;
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&> complete;
    engine::Event<const std::shared_ptr<A::IRestorePurchasesResult>&> restored;
};

// A store manager with answering hooks, delivering as the real one does: the void event's handlers
// first, then every hook, answers or'ed.
class AnsweringStore final : public Store, public A::IPurchaseCompleteHooks {
public:
    // Duplicates are not filtered: a hook added twice is called twice per delivery.
    void AddPurchaseCompleteHook(Hook hook) override { hooks.push_back(std::move(hook)); }
    bool RemovePurchaseCompleteHook(const Hook& hook) override {
        for (auto it = hooks.begin(); it != hooks.end(); ++it) {
            if (*it == hook) {
                // Erasing invalidates the iterator, so the method returns at once. Only the first
                // equal hook goes; one added twice needs two removals.
                hooks.erase(it);
                return true;
            }
        }
        return false;
    }
    // Returns true if at least one hook accepted the result, and false when there are no hooks,
    // even if event handlers ran.
    bool Deliver(const std::shared_ptr<A::IPurchaseItemResult>& result) {
        Complete(result);
        bool accepted = false;
        // Loops over a copy so that a hook may add or remove hooks while running. Such changes
        // count from the next delivery: a hook removed midway is still called in this one.
        for (const auto& hook : std::vector<Hook>(hooks)) {
            // The call stands left of the || so that it runs even after an earlier acceptance.
            // With answers true then false, accepted becomes true, then false || true, still true;
            // with the operands swapped the second hook would be skipped.
            accepted = hook(result) || accepted;
        }
        return accepted;
    }

    std::vector<Hook> hooks;
};

}  // namespace PurchasesTests

ENGINE_REGISTER_TYPE(PurchasesTests::Store, "PurchasesTests", "Store",
                     Modules::General::Abstraction::IStoreManager);
// Names Store as a base alongside the hooks interface, matching the class declaration; keep the
// two lists in step.
ENGINE_REGISTER_TYPE(PurchasesTests::AnsweringStore, "PurchasesTests", "AnsweringStore",
                     PurchasesTests::Store, Modules::General::Abstraction::IPurchaseCompleteHooks);

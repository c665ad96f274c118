/*
 * Lets a test steer the meta services through plain public fields: it sets flags, dates and
 * models, passes the object on under its interface, and reads back what was recorded. Answers are
 * constants or field values, so nothing here changes with the passing of time. A subscription
 * reaches a reader as a chain: the store's item list, then the item, then the dates it wraps.
 * Models have to be put into the context before something looks them up, and the notification
 * manager keeps its calls in the order they came.
 */
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/INotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISubscriptionInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/NotificationData.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"

// Stand-ins for the services of later subsystems that the meta services use: a store with
// subscription items, a server clock, the player context and a recording notification manager.
namespace MetaStandIns {

namespace A = Modules::General::Abstraction;

// Reports itself as subscribed, unexpired and renewing whatever the dates say. With an expiry date
// in the past IsExpired still returns false, so a test of expiry has to work from ExpirationDate
// and a clock.
class Subscription final : public A::ISubscriptionInfo {
public:
    Subscription(std::string productId, engine::DateTime boughtAt, engine::DateTime expiresAt)
        : product(std::move(productId)), bought(boughtAt), expires(expiresAt) {}
    // The link runs one way, from item to subscription. Callers that start from a subscription get
    // null here and must identify the product through ProductId.
    std::shared_ptr<A::IStoreItem> StoreItem() const override { return nullptr; }
    std::string ProductId() const override { return product; }
    engine::DateTime PurchaseDate() const override { return bought; }
    engine::DateTime ExpirationDate() const override { return expires; }
    bool IsSubscribed() const override { return true; }
    bool IsExpired() const override { return false; }
    bool IsCancelled() const override { return false; }
    bool IsFreeTrial() const override { return false; }
    bool IsAutoRenewing() const override { return true; }
    // A zero span, not the distance from some current time to the expiry date.
    engine::TimeSpan RemainingTime() const override { return {}; }

    std::string product;
    engine::DateTime bought;
    engine::DateTime expires;
};

// A store item that exists only to carry a subscription. Its identity is read from the wrapped
// object on each call, so changing that object's product also changes what the item answers.
class Item final : public A::IStoreItem {
public:
    // The subscription must not be null: the identifier methods dereference it without a check.
    explicit Item(std::shared_ptr<Subscription> subscription) : info(std::move(subscription)) {}
    engine::Event<>& DataReceived() override { return dataReceived; }
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>& PurchaseComplete() override {
        return purchase;
    }
    // Shares one event with PurchaseComplete, so invoking it reaches the handlers added through
    // either accessor. A test cannot tell the two apart by which event fired.
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>& PurchaseRestored() override {
        return purchase;
    }
    std::string Identifier() const override { return info->product; }
    std::string ProductId() const override { return info->product; }
    std::string ParentProductId() const override { return {}; }
    bool HasParentProduct() const override { return false; }
    int Tier() const override { return 0; }
    float TierPrice() const override { return 0.0f; }
    A::StoreItemStatus Status() const override { return {}; }
    std::string LocalizedPrice() const override { return {}; }
    std::string RealPrice() const override { return {}; }
    std::string CurrencyCode() const override { return {}; }
    std::string Title() const override { return {}; }
    std::string Description() const override { return {}; }
    bool IsConsumable() const override { return false; }
    bool IsNonConsumable() const override { return false; }
    bool IsSubscription() const override { return true; }
    bool IsPriceActual() const override { return true; }
    bool IsPurchased() const override { return true; }
    std::shared_ptr<A::ISubscriptionInfo> SubscriptionInfo() const override { return info; }
    A::SubscriptionType SubscriptionType() const override { return {}; }
    // Exact, case-sensitive comparison, and the same one for both kinds of id, because the product
    // serves as identifier and product id alike.
    bool IsIdentifierEqualsTo(const std::string& id) const override { return id == info->product; }
    bool IsProductIdEqualsTo(const std::string& id) const override { return id == info->product; }
    // Drops both callbacks: no result is delivered and no event fires, so code that waits for a
    // purchase to finish gets no answer from here.
    void Purchase(PurchaseCallback, const std::string&, PreNativeCallback) override {}

    std::shared_ptr<Subscription> info;
    engine::Event<> dataReceived;
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&> purchase;
};

// The questions about subscriptions are answered independently of each other.
// HasAnyActiveSubscription follows a flag, GetActiveSubscriptions is empty, and items added by a
// test show up only in StoreItems. With the defaults an empty store therefore still claims an
// active subscription.
class Store final : public A::IStoreManager {
public:
    engine::Event<const std::shared_ptr<A::IStoreItem>&>& ItemDataReceived() override { return itemData; }
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>& PurchaseComplete() override {
        return purchase;
    }
    engine::Event<const std::shared_ptr<A::IRestorePurchasesResult>&>& RestorePurchasesComplete() override {
        return restore;
    }
    std::vector<std::shared_ptr<A::IPurchaseItemResult>> PendingPurchases() const override { return {}; }
    void PurchaseItem(const std::shared_ptr<A::IStoreItem>&, PurchaseCallback, const std::string&,
                      PreNativeCallback) override {}
    void PurchaseItem(const std::string&, PurchaseCallback, const std::string&, PreNativeCallback) override {}
    bool IsRestorePurchasesImplemented() const override { return false; }
    void RestorePurchases(
        engine::Delegate<void(const std::shared_ptr<A::IRestorePurchasesResult>&)>) override {}
    // Returns a copy of the list whose pointers still share the items, so a caller may loop over
    // it while the test adds more.
    std::vector<std::shared_ptr<A::IStoreItem>> StoreItems() const override { return items; }
    bool IsSandboxEnvironment() const override { return sandbox; }
    // Returns null even for a product that was added; lookup by id has to go through StoreItems.
    std::shared_ptr<A::IStoreItem> GetStoreItem(const std::string&) override { return nullptr; }
    bool IsStoreItemPurchased(const std::shared_ptr<A::IStoreItem>&) override { return false; }
    bool IsStoreItemPurchased(const std::string&) override { return false; }
    std::shared_ptr<A::ISubscriptionRewardManager> SubscriptionRewardManager() override { return nullptr; }
    bool IsFakeSubscriptionEnabled() const override { return false; }
    void SetIsFakeSubscriptionEnabled(bool) override {}
    bool HasAnyActiveSubscription() const override { return active; }
    std::vector<std::shared_ptr<A::IStoreItem>> GetActiveSubscriptions() override { return {}; }
    bool IsSubscriptionTrialAvailable(const std::shared_ptr<A::IStoreItem>&) override { return false; }
    bool IsSubscriptionTrialAvailable(const std::string&) override { return false; }
    void ConfirmPendingPurchase(const std::shared_ptr<A::IPurchaseItemResult>&) override {}
    bool IsInitialized() const override { return initialized; }

    // Does not check for duplicates: adding the same product twice gives two items, which is how
    // one product can appear with two purchase periods. No ItemDataReceived event is raised.
    void Add(const std::string& product, engine::DateTime bought, engine::DateTime expires) {
        items.push_back(std::make_shared<Item>(std::make_shared<Subscription>(product, bought, expires)));
    }

    std::vector<std::shared_ptr<A::IStoreItem>> items;
    // These three flags are the test's switches. They start as a ready, non-sandbox store with an
    // active subscription, so a test sets only what differs.
    bool sandbox = false;
    bool active = true;
    bool initialized = true;
    engine::Event<const std::shared_ptr<A::IStoreItem>&> itemData;
    engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&> purchase;
    engine::Event<const std::shared_ptr<A::IRestorePurchasesResult>&> restore;
};

class Clock final : public A::IServerTimeChecker {
public:
    // Reads the field at each call, so a test can move the time between two calls by assigning to
    // it.
    engine::DateTime CheckedDate() override { return now; }
    engine::DateTime now;
};

// Holds one model per (type, key), made on first request.
class Context final : public Game::BusinessLogic::Base::IContextService {
public:
    // T becomes part of the lookup key, and the match is exact. A derived model that is asked for
    // by its base type has to be stored with the base named explicitly, as in Put<Base>(key,
    // derived); otherwise the deduced derived type is stored and the lookup misses.
    template <class T>
    void Put(const std::string& key, std::shared_ptr<T> model) {
        // A second Put with the same type and key replaces the first model. The pointer is already
        // a T when its type is erased, so casting back to T is valid, and the shared pointer keeps
        // the deleter it was created with.
        models[{std::type_index(typeid(T)), key}] = std::move(model);
    }

    engine::Json Serialize(const std::string&) override { return engine::Json::object(); }
    Game::BusinessLogic::MessageBus::MessageBus& MessageBus() override { return bus; }

protected:
    // Finds only what Put stored; an unknown pair gives null and creates nothing. The unnamed
    // string plays no part, so requests that differ only in it get the same model.
    std::shared_ptr<void> GetChild(std::type_index type, const std::string&,
                                   const std::string& key) override {
        auto found = models.find({type, key});
        return found != models.end() ? found->second : nullptr;
    }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> models;
    Game::BusinessLogic::MessageBus::MessageBus bus;
};

// Records calls as short texts, such as "register daily_gift", so that one vector comparison
// checks the calls, their order and the absence of others.
class Notifications final : public A::INotificationManager {
public:
    bool AreNotificationsEnabled() const override { return enabled; }
    // Logs the call even when the value does not change, so a needless switch shows up in a test
    // too.
    void SetAreNotificationsEnabled(bool value) override {
        enabled = value;
        calls.push_back(std::string("enabled ") + (value ? "true" : "false"));
    }
    const engine::OrderedDictionary<std::string, std::vector<std::string>>&
    RegisteredNotificationsIdentifiers() const override {
        return ids;
    }
    void Initialize() override { calls.push_back("initialize"); }
    // Accepts every notification, even while the switch is off. Whether a disabled manager is left
    // alone is thus decided by the caller, and the log shows it.
    bool RegisterLocalNotification(const A::NotificationData& data) override {
        registered.push_back(data);
        calls.push_back("register " + data.notificationId);
        return true;
    }
    void UnregisterLocalNotification(const std::string& id) override { calls.push_back("unregister " + id); }
    void ClearAllNotifications() override { calls.push_back("clear"); }

    bool enabled = true;
    std::vector<std::string> calls;
    // Only grows: unregistering and clearing leave it untouched. After a second registration of an
    // id both entries are here, the older one first.
    std::vector<A::NotificationData> registered;
    engine::OrderedDictionary<std::string, std::vector<std::string>> ids;
};

}  // namespace MetaStandIns

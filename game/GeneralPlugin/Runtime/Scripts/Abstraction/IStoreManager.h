/*
 * Declares the store as a whole: finding items, buying them, restoring earlier purchases,
 * confirming pending ones and asking about subscriptions. Items can be named either by object or
 * by identifier string in several calls. Outcomes arrive through callbacks and events, not as
 * return values, so callers must not expect a result when PurchaseItem or RestorePurchases
 * returns.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

class IPurchaseItemResult;
class IRestorePurchasesResult;
class IStoreItem;
class ISubscriptionRewardManager;

// The in-app store as the game and the SDK see it.
class IStoreManager {
public:
    virtual ~IStoreManager() = default;

    using PurchaseCallback = engine::Delegate<bool(const std::shared_ptr<IPurchaseItemResult>&)>;
    using PreNativeCallback = engine::Delegate<void(const std::pair<std::string, std::string>&)>;

    virtual engine::Event<const std::shared_ptr<IStoreItem>&>& ItemDataReceived() = 0;
    // Handlers answer whether they took the result.
    virtual engine::Event<const std::shared_ptr<IPurchaseItemResult>&>& PurchaseComplete() = 0;
    virtual engine::Event<const std::shared_ptr<IRestorePurchasesResult>&>& RestorePurchasesComplete() = 0;
    // The list is returned by value, so it can be walked while purchases are being confirmed; the
    // results in it are still shared objects.
    virtual std::vector<std::shared_ptr<IPurchaseItemResult>> PendingPurchases() const = 0;
    virtual void PurchaseItem(const std::shared_ptr<IStoreItem>& item, PurchaseCallback callback,
                              const std::string& placement, PreNativeCallback preNativeCallback) = 0;
    // A bare nullptr does not compile as the first argument, because both a shared pointer and a
    // string could be built from it.
    virtual void PurchaseItem(const std::string& identifier, PurchaseCallback callback,
                              const std::string& placement, PreNativeCallback preNativeCallback) = 0;
    // Lets a caller find out whether restoring is supported before offering it or calling
    // RestorePurchases.
    virtual bool IsRestorePurchasesImplemented() const = 0;
    virtual void RestorePurchases(
        engine::Delegate<void(const std::shared_ptr<IRestorePurchasesResult>&)> callback) = 0;
    virtual std::vector<std::shared_ptr<IStoreItem>> StoreItems() const = 0;
    virtual bool IsSandboxEnvironment() const = 0;
    // This lookup is not const, unlike StoreItems, so code holding a const manager has to search
    // that list instead.
    virtual std::shared_ptr<IStoreItem> GetStoreItem(const std::string& identifier) = 0;
    virtual bool IsStoreItemPurchased(const std::shared_ptr<IStoreItem>& item) = 0;
    virtual bool IsStoreItemPurchased(const std::string& identifier) = 0;
    virtual std::shared_ptr<ISubscriptionRewardManager> SubscriptionRewardManager() = 0;
    virtual bool IsFakeSubscriptionEnabled() const = 0;
    virtual void SetIsFakeSubscriptionEnabled(bool value) = 0;
    virtual bool HasAnyActiveSubscription() const = 0;
    virtual std::vector<std::shared_ptr<IStoreItem>> GetActiveSubscriptions() = 0;
    virtual bool IsSubscriptionTrialAvailable(const std::shared_ptr<IStoreItem>& item) = 0;
    virtual bool IsSubscriptionTrialAvailable(const std::string& identifier) = 0;
    // Takes the result object itself and not a transaction id, so keep the pointer from
    // PendingPurchases or from the purchase event.
    virtual void ConfirmPendingPurchase(const std::shared_ptr<IPurchaseItemResult>& result) = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IStoreManager, "Modules.General.Abstraction",
                     "IStoreManager");

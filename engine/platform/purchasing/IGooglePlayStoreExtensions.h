#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/java/JavaValue.h"
#include "engine/platform/purchasing/Product.h"

namespace engine::purchasing {

// The store-specific operations: restoring, deferred (pending) purchases, the store's account id and
// the native billing client for purchase-history queries.
class IGooglePlayStoreExtensions {
public:
    virtual ~IGooglePlayStoreExtensions() = default;
    // Re-delivers every owned purchase to the listener, then calls `done` with the outcome.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    virtual bool IsPurchasedProductDeferred(const std::shared_ptr<Product>& product) const = 0;
    // Called, on the store's thread, when a purchase becomes deferred.
    virtual void SetDeferredPurchaseListener(
        std::function<void(const std::shared_ptr<Product>&)> listener) = 0;
    virtual void SetObfuscatedAccountId(const std::string& accountId) = 0;
    // The billing client on the Java side ("queryPurchaseHistoryAsync" with "inapp" or "subs" and a
    // PurchaseHistoryResponseListener proxy, answered on the billing thread).
    virtual JavaObjectRef BillingClient() const = 0;
};

}  // namespace engine::purchasing

/*
 * Declares the read-only state of one subscription: its product, dates, status flags and remaining
 * time. The flags are separate answers and not one status value, so check each one that matters.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// IStoreItem.h refers to ISubscriptionInfo as well, and the forward declarations keep the two
// headers from including each other.
class IStoreItem;

// The state of one subscription.
class ISubscriptionInfo {
public:
    virtual ~ISubscriptionInfo() = default;

    virtual std::shared_ptr<IStoreItem> StoreItem() const = 0;
    virtual std::string ProductId() const = 0;
    virtual engine::DateTime PurchaseDate() const = 0;
    virtual engine::DateTime ExpirationDate() const = 0;
    virtual bool IsSubscribed() const = 0;
    virtual bool IsExpired() const = 0;
    virtual bool IsCancelled() const = 0;
    virtual bool IsFreeTrial() const = 0;
    virtual bool IsAutoRenewing() const = 0;
    virtual engine::TimeSpan RemainingTime() const = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ISubscriptionInfo, "Modules.General.Abstraction",
                     "ISubscriptionInfo");

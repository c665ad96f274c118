#pragma once

#include <memory>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISubscriptionInfo.h"

namespace Modules::General {

// Subscription lookups over a store manager's items.
class SubscriptionUtilities {
public:
    // The subscriptions bought at or before the date and expiring at or after it, in store-item order.
    static std::vector<std::shared_ptr<Abstraction::ISubscriptionInfo>> GetSubscriptionsForDate(
        const Abstraction::IStoreManager& storeManager, engine::DateTime date);
    // The subscription with the latest purchase date, or nullptr.
    static std::shared_ptr<Abstraction::ISubscriptionInfo> GetLastSubscription(
        const Abstraction::IStoreManager& storeManager);
};

}  // namespace Modules::General

#pragma once

#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

namespace engine::purchasing {

// A flag of a subscription as the store can tell it.
enum class SubscriptionResult { True = 0, False = 1, Unsupported = 2 };

// The state of one subscription at a moment, read from its receipt (SubscriptionReceiptParser).
// Dates are UTC.
struct SubscriptionInfo {
    std::string productId;
    DateTime purchaseDate;
    DateTime expireDate;
    // DateTime::MinValue() when the store does not tell.
    DateTime cancelDate;
    TimeSpan remainingTime;
    std::string introductoryPrice;
    TimeSpan introductoryPricePeriod;
    long introductoryPricePeriodCycles = 0;
    TimeSpan subscriptionPeriod;
    TimeSpan freeTrialPeriod;
    SubscriptionResult isSubscribed = SubscriptionResult::Unsupported;
    SubscriptionResult isExpired = SubscriptionResult::Unsupported;
    SubscriptionResult isCancelled = SubscriptionResult::Unsupported;
    SubscriptionResult isFreeTrial = SubscriptionResult::Unsupported;
    SubscriptionResult isAutoRenewing = SubscriptionResult::Unsupported;
    SubscriptionResult isIntroductoryPricePeriod = SubscriptionResult::Unsupported;
};

}  // namespace engine::purchasing

#pragma once

#include <optional>
#include <string>

#include "engine/platform/purchasing/Product.h"
#include "engine/platform/purchasing/SubscriptionInfo.h"

namespace engine::purchasing {

// Reads the subscription state out of a subscription product's receipt, at a given moment (the
// caller passes a clock it trusts). Periods come from the receipt's product details
// ("subscriptionPeriod", "freeTrialPeriod" as ISO 8601 durations); a subscription that renews
// itself runs until the end of the period containing `now`, a cancelled one until the end of its
// first paid period. Raises the ReceiptParserException kinds for products it cannot read, and
// nothing else: a malformed receipt, a period or time outside the calendar is a
// ReceiptParserException.
class SubscriptionReceiptParser {
public:
    static SubscriptionInfo Parse(const Product& product, DateTime nowUtc,
                                  const std::optional<std::string>& introductoryPriceJson = std::nullopt);

private:
    static SubscriptionInfo ParseChecked(const Product& product, DateTime nowUtc,
                                         const std::optional<std::string>& introductoryPriceJson);
};

}  // namespace engine::purchasing

/*
 * Answers subscription questions from an optional parsed receipt, with fixed replies when there is
 * none. The replies lean to the cautious side: a yes to subscribed, free trial or auto-renewing
 * needs a definite True, while expired and cancelled hold unless the receipt says a definite
 * False.
 */
#include "game/StorePlugin/Runtime/Scripts/SubscriptionInfoImplementor.h"

#include <utility>

#include "engine/base/Exceptions.h"

namespace Modules::Store {

using engine::purchasing::SubscriptionResult;

SubscriptionInfoImplementor::SubscriptionInfoImplementor(
    std::shared_ptr<General::Abstraction::IStoreItem> item,
    std::optional<engine::purchasing::SubscriptionInfo> info)
    : storeItem(item), subscriptionInfo(std::move(info)) {
    if (!item) {
        throw engine::ArgumentNullException("storeItem");
    }
}

std::string SubscriptionInfoImplementor::ProductId() const {
    return subscriptionInfo ? subscriptionInfo->productId : std::string();
}

engine::DateTime SubscriptionInfoImplementor::PurchaseDate() const {
    // The largest date lies after any real moment, so without a receipt a test for "bought at or
    // before now" fails.
    return subscriptionInfo ? subscriptionInfo->purchaseDate : engine::DateTime::MaxValue();
}

engine::DateTime SubscriptionInfoImplementor::ExpirationDate() const {
    return subscriptionInfo ? subscriptionInfo->expireDate : engine::DateTime::MaxValue();
}

bool SubscriptionInfoImplementor::IsSubscribed() const {
    return subscriptionInfo && subscriptionInfo->isSubscribed == SubscriptionResult::True;
}

bool SubscriptionInfoImplementor::IsExpired() const {
    // Both a missing receipt and a result that is neither True nor False count as expired.
    return !subscriptionInfo || subscriptionInfo->isExpired != SubscriptionResult::False;
}

bool SubscriptionInfoImplementor::IsCancelled() const {
    return !subscriptionInfo || subscriptionInfo->isCancelled != SubscriptionResult::False;
}

bool SubscriptionInfoImplementor::IsFreeTrial() const {
    return subscriptionInfo && subscriptionInfo->isFreeTrial == SubscriptionResult::True;
}

bool SubscriptionInfoImplementor::IsAutoRenewing() const {
    return subscriptionInfo && subscriptionInfo->isAutoRenewing == SubscriptionResult::True;
}

engine::TimeSpan SubscriptionInfoImplementor::RemainingTime() const {
    return subscriptionInfo ? subscriptionInfo->remainingTime : engine::TimeSpan::MaxValue();
}

}  // namespace Modules::Store

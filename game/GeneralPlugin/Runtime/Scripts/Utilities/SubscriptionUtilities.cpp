/*
 * Looks up subscriptions by date among a store manager's items. Both public lookups first collect
 * the infos through AllSubscriptions, afresh on each call. They then pick from that temporary list
 * in store-item order.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SubscriptionUtilities.h"

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"

namespace Modules::General {

namespace {

std::vector<std::shared_ptr<Abstraction::ISubscriptionInfo>> AllSubscriptions(
    const Abstraction::IStoreManager& storeManager) {
    std::vector<std::shared_ptr<Abstraction::ISubscriptionInfo>> subscriptions;
    for (const auto& item : storeManager.StoreItems()) {
        // Null items, and subscription items without an info, are skipped, so callers can
        // dereference every entry.
        if (item && item->IsSubscription()) {
            if (auto info = item->SubscriptionInfo()) {
                subscriptions.push_back(std::move(info));
            }
        }
    }
    return subscriptions;
}

}  // namespace

std::vector<std::shared_ptr<Abstraction::ISubscriptionInfo>> SubscriptionUtilities::GetSubscriptionsForDate(
    const Abstraction::IStoreManager& storeManager, engine::DateTime date) {
    std::vector<std::shared_ptr<Abstraction::ISubscriptionInfo>> valid;
    for (auto& info : AllSubscriptions(storeManager)) {
        if (info->PurchaseDate() <= date && info->ExpirationDate() >= date) {
            valid.push_back(std::move(info));
        }
    }
    return valid;
}

std::shared_ptr<Abstraction::ISubscriptionInfo> SubscriptionUtilities::GetLastSubscription(
    const Abstraction::IStoreManager& storeManager) {
    std::shared_ptr<Abstraction::ISubscriptionInfo> last;
    for (auto& info : AllSubscriptions(storeManager)) {
        // The strict comparison keeps the earlier item on equal purchase dates: for days 3, 7 and
        // 7 the second item is returned.
        if (!last || info->PurchaseDate() > last->PurchaseDate()) {
            last = std::move(info);
        }
    }
    return last;
}

}  // namespace Modules::General

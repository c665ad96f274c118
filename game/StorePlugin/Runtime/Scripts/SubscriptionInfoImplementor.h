#pragma once

#include <memory>
#include <optional>

#include "engine/platform/purchasing/SubscriptionInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISubscriptionInfo.h"

namespace Modules::Store {

// The SDK's view of a parsed subscription receipt; answers "not subscribed" without one.
class SubscriptionInfoImplementor final : public General::Abstraction::ISubscriptionInfo {
public:
    // Throws an argument error for a missing item.
    SubscriptionInfoImplementor(std::shared_ptr<General::Abstraction::IStoreItem> item,
                                std::optional<engine::purchasing::SubscriptionInfo> info);

    // The item holds its info, so the info holds the item weakly.
    std::shared_ptr<General::Abstraction::IStoreItem> StoreItem() const override { return storeItem.lock(); }
    std::string ProductId() const override;
    engine::DateTime PurchaseDate() const override;
    engine::DateTime ExpirationDate() const override;
    bool IsSubscribed() const override;
    bool IsExpired() const override;
    bool IsCancelled() const override;
    bool IsFreeTrial() const override;
    bool IsAutoRenewing() const override;
    engine::TimeSpan RemainingTime() const override;

private:
    std::weak_ptr<General::Abstraction::IStoreItem> storeItem;
    std::optional<engine::purchasing::SubscriptionInfo> subscriptionInfo;
};

}  // namespace Modules::Store

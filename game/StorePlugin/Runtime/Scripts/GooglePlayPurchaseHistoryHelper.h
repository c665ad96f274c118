#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/platform/java/JavaValue.h"
#include "game/StorePlugin/Runtime/Scripts/IPurchaseHistoryHelper.h"

namespace Modules::Store {

// The Google Play purchase history: asks the billing client for "subs" then "inapp"; the answers
// arrive on the billing thread and are kept under a lock, read on the main thread.
class GooglePlayPurchaseHistoryHelper final
    : public IPurchaseHistoryHelper,
      public std::enable_shared_from_this<GooglePlayPurchaseHistoryHelper> {
public:
    static constexpr const char* PurchaseHistoryResponseListenerClassName =
        "com.android.billingclient.api.PurchaseHistoryResponseListener";

    void Initialize(engine::purchasing::IGooglePlayStoreExtensions& extensions) override;
    bool WasItemPurchased(const General::Abstraction::IStoreItem& item) const override;

    // One answer of the billing client (the listener's callback).
    void OnPurchaseHistoryResponse(const engine::JavaArgs& args);

private:
    mutable std::mutex lock;
    std::map<std::string, engine::DateTime> purchaseHistoryRecords;
};

}  // namespace Modules::Store

/*
 * Collects the products found in Google Play's purchase history. Initialize sends one asynchronous
 * query per product type, and each answer comes back through a Java listener to
 * OnPurchaseHistoryResponse, which merges it into a shared map. WasItemPurchased looks a product
 * up in that map, so it answers false for a product until an answer naming it has been merged.
 */
#include "game/StorePlugin/Runtime/Scripts/GooglePlayPurchaseHistoryHelper.h"

#include "engine/base/Log.h"
#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaProxy.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::Store {

void GooglePlayPurchaseHistoryHelper::Initialize(engine::purchasing::IGooglePlayStoreExtensions& extensions) {
    const auto client = extensions.BillingClient();
    if (!client) {
        General::CustomDebug::LogWarning("[PurchaseHistory] no billing client");
        return;
    }
    // The listener may outlive this object, so it holds only a weak pointer and drops a late
    // answer. The helper must be owned by a shared_ptr before this call; otherwise the weak
    // pointer is empty and every answer is dropped.
    std::weak_ptr<GooglePlayPurchaseHistoryHelper> weak = weak_from_this();
    for (const char* type : {"subs", "inapp"}) {
        auto listener = std::make_shared<engine::FunctionJavaProxy>(
            PurchaseHistoryResponseListenerClassName,
            [weak](const std::string&, const engine::JavaArgs& args) {
                if (auto self = weak.lock()) {
                    self->OnPurchaseHistoryResponse(args);
                }
                return engine::JavaValue();
            });
        // The catch sits inside the loop so that a failed "subs" query does not stop the "inapp"
        // one.
        try {
            client->Call("queryPurchaseHistoryAsync", {std::string(type), listener});
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("[PurchaseHistory] query failed: ") + error.what());
        }
    }
}

void GooglePlayPurchaseHistoryHelper::OnPurchaseHistoryResponse(const engine::JavaArgs& args) {
    try {
        if (args.size() < 2) {
            return;
        }
        const auto result = engine::JavaResultAs<engine::JavaObjectRef>(args[0]);
        // Response code 0 is the billing library's OK; with another code the records gathered so
        // far stay as they are.
        if (!result || result->Call<std::int32_t>("getResponseCode") != 0) {
            return;
        }
        const auto list = engine::JavaResultAs<engine::JavaObjectRef>(args[1]);
        if (!list) {
            return;
        }
        // The answer is gathered in a local map first: the Java calls run without the lock, and an
        // exception halfway leaves the shared map unchanged.
        std::map<std::string, engine::DateTime> records;
        const int size = list->Call<std::int32_t>("size");
        for (int i = 0; i < size; ++i) {
            const auto record = list->Call<engine::JavaObjectRef>("get", {i});
            if (!record) {
                continue;
            }
            const auto time = engine::DateTime::UnixEpoch().AddMilliseconds(
                static_cast<double>(record->Call<std::int64_t>("getPurchaseTime")));
            const auto skus = record->Call<engine::JavaObjectRef>("getSkus");
            const int count = skus ? skus->Call<std::int32_t>("size") : 0;
            for (int j = 0; j < count; ++j) {
                // One record can name several products, and each gets the record's time. If a
                // product appears in more than one record, the last one read wins.
                records[skus->Call<std::string>("get", {j})] = time;
            }
        }
        std::lock_guard guard(lock);
        // Merged rather than replaced, because the "subs" and "inapp" answers arrive separately
        // and one must not erase the other.
        for (auto& [product, time] : records) {
            purchaseHistoryRecords[product] = time;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[PurchaseHistory] answer not read: ") + error.what());
    }
}

bool GooglePlayPurchaseHistoryHelper::WasItemPurchased(const General::Abstraction::IStoreItem& item) const {
    std::lock_guard guard(lock);
    return purchaseHistoryRecords.contains(item.ProductId());
}

}  // namespace Modules::Store

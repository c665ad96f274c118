#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Json.h"
#include "engine/net/WebRequest.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalytics.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseItemResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/IAdvertisingIdentifier.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseReceiptParser.h"

namespace Modules::Store {

class StoreItem;

// Reports purchases outside the device: the developer payload handed to the store with every
// purchase, subscription events to the purchase server (with their resend cache) and every other
// purchase to the attribution back-end. Main thread only; made with std::make_shared.
//
// Every server body is stored in "cached_subscriptions_server_requests" (saved at once) before it is
// sent and leaves the list only with its answer: 200 or another answer below 500 drops it; 5xx and
// no answer at all (transport error, the 30 s time-out, a process that ended) keep it for the flush
// after the next accepted subscription event. One flush runs at a time; a trigger during a flush
// runs another after it.
class StoreAnalyticsHelper : public std::enable_shared_from_this<StoreAnalyticsHelper> {
public:
    static constexpr const char* PurchaseEventsPath = "/android/subscription/client";
    static constexpr const char* AmazonSubscriptionsInfoPath = "/amazon/sku-details";
    static constexpr const char* CachedSubscriptionsServerRequestsKey =
        "cached_subscriptions_server_requests";
    static constexpr const char* UnprocessedPurchasePlacementKey = "unprocessedPurchasePlacement";
    static constexpr const char* PlacementKey = "placement";
    static constexpr const char* GetAndroidIdMethodName = "UtilitiesGetAndroidId";
    static constexpr int RequestTimeoutSeconds = 30;

    StoreAnalyticsHelper(std::shared_ptr<General::Abstraction::IStoreSettings> settings,
                         std::shared_ptr<General::Utilities::IAdvertisingIdentifier> advertisingIdentifier,
                         std::shared_ptr<General::Abstraction::IPurchaseAnalytics> purchaseAnalytics,
                         std::shared_ptr<General::Abstraction::IPurchaseAnalyticsParameters> parameters);
    ~StoreAnalyticsHelper();
    StoreAnalyticsHelper(const StoreAnalyticsHelper&) = delete;
    StoreAnalyticsHelper& operator=(const StoreAnalyticsHelper&) = delete;

    // Asks for the device id, the advertising id and the Android id (after make_shared).
    void Start();

    // The purchase server's base address: the build setting TOBBLE_PURCHASE_SERVER unless a test
    // set one. Empty: nothing is sent (logged once).
    static std::string ServerBaseAddress();
    static void SetServerBaseAddressOverride(std::optional<std::string> address);
    // The time-out of one request (RequestTimeoutSeconds unless a test shortened it).
    static void SetRequestTimeoutOverride(std::optional<int> seconds);

    std::string DeveloperPayload() const;
    static std::string Placement();

    void SendPurchaseCompleteEvent(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>& result);
    // Polls the active subscriptions (0, 300, ..., 2,000 ms), waits for the attribution id (every
    // 3 s) and sends one start-up event per active subscription.
    void SendSubscriptionOnStartEvent(General::Abstraction::IStoreManager& manager);
    void SendSubscriptionPurchaseEvent(const StoreItem& item, const std::string& transactionId,
                                       const PurchaseReceiptParser& receipt, bool onStart);
    // The event body as sent (tests read its key order).
    engine::Json SubscriptionBody(const StoreItem& item, const std::string& transactionId,
                                  const PurchaseReceiptParser& receipt, bool onStart,
                                  const std::string& idfa) const;
    void TriggerCachedRequests();
    // Amazon Appstore, when the store is ready: once the advertising identifier arrived (asked every
    // 250 ms), posts the subscription items' prices to AmazonSubscriptionsInfoPath. The answer is
    // only logged; nothing is cached or sent again. No user id (no Amazon extension) is null.
    void SendAvailableSubscriptionsInfo(std::optional<std::string> appstoreUserId,
                                        std::vector<std::shared_ptr<StoreItem>> items);
    // The Amazon body as sent (tests read its key order).
    engine::Json AvailableSubscriptionsBody(const std::optional<std::string>& appstoreUserId,
                                            const std::vector<std::shared_ptr<StoreItem>>& items,
                                            const std::string& idfa) const;

    static std::vector<std::string> CachedRequests();
    bool IsFlushing() const { return flushing; }

private:
    void PostAvailableSubscriptionsInfo(const std::string& body);
    void SendInfoToServer(const std::string& body, bool cacheFirst,
                          std::function<void(bool delivered, bool keep)> done);
    void PollActiveSubscriptions(General::Abstraction::IStoreManager* manager, int timeLeftMs);
    void FlushNext(std::shared_ptr<std::vector<std::string>> bodies, std::size_t index);
    static void CacheRequest(const std::string& body);
    static void RemoveCachedRequest(const std::string& body);
    void AddParameters(engine::Json& object) const;

    std::shared_ptr<General::Abstraction::IStoreSettings> storeSettingsService;
    std::shared_ptr<General::Utilities::IAdvertisingIdentifier> advertisingIdentifierService;
    std::shared_ptr<General::Abstraction::IPurchaseAnalytics> purchaseAnalyticsService;
    std::shared_ptr<General::Abstraction::IPurchaseAnalyticsParameters> purchaseAnalyticsParametersService;
    std::string deviceId;
    std::string androidId;
    std::string advertisingId;
    bool hasAdvertisingId = false;
    // Requests waiting for their answer; they end (without callbacks) with the helper.
    std::set<std::shared_ptr<engine::WebRequest>> inFlight;
    bool flushing = false;
    bool flushAgain = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Modules::Store

/*
 * Turns purchases into JSON events and posts them, or hands them to the attribution service when
 * they are not subscriptions. Start collects the ids that later bodies carry, and those ids stay
 * empty until their answers arrive. A subscription event is built by SubscriptionBody and goes
 * through SendInfoToServer, which also decides from the answer whether the stored copy stays in
 * the preferences list. An accepted event starts a flush that resends the stored bodies one after
 * another. Network answers are moved to the main thread before they touch the helper, and
 * callbacks hold it weakly, so a late answer after its destruction does nothing.
 */
#include "game/StorePlugin/Runtime/Scripts/StoreAnalyticsHelper.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseData.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/TargetSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/Utilities.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/StorePlugin/Runtime/Scripts/AppleReceiptReader.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseAnalyticsDummy.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseAnalyticsParametersDummy.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseItemResult.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

#ifndef TOBBLE_PURCHASE_SERVER
// Applies only when the build has not defined the macro itself.
#define TOBBLE_PURCHASE_SERVER ""
#endif

namespace Modules::Store {

namespace {

namespace Abstraction = General::Abstraction;
using General::CustomDebug;

// Guards the two overrides below, which are shared by every helper in the process because their
// setters are static.
std::mutex addressLock;
std::optional<std::string> addressOverride;
std::optional<int> timeoutOverride;

// Keys whose values identify the player or a purchase; the log shows only their length.
const std::set<std::string>& HiddenKeys() {
    // Built once, on first use. A new identifying key added to SubscriptionBody shows in full in
    // the log until it is listed here too.
    static const std::set<std::string> keys = {
        "receiptData", "transactionId", "androidId",     "idfa",           "idfv",           "adjustId",
        "deviceId",    "appToken",      "purchaseToken", "subscriptionId", "appstoreUserId", "receiptId"};
    return keys;
}

// Works on a copy, so the body that is sent keeps its real values. Only top-level string values
// under a listed key are replaced: "receiptId": "abc" is logged as "<hidden, 3 chars>", while
// "productId" stays readable.
std::string Masked(const engine::Json& body) {
    engine::Json copy = body;
    for (auto& [key, value] : copy.items()) {
        if (HiddenKeys().contains(key) && value.is_string()) {
            value = "<hidden, " + std::to_string(value.get<std::string>().size()) + " chars>";
        }
    }
    return copy.dump();
}

engine::Json TextOrNull(const std::string& text) {
    return engine::Json(text);
}

std::string ApplicationIdentifier() {
    return General::Utilities::TargetSettings::ApplicationIdentifier();
}

// The flag is static, so both senders share a single warning per process however many events are
// skipped.
void WarnNoServerOnce() {
    static std::once_flag logged;
    std::call_once(logged, [] {
        engine::Log::Warning(
            "[StoreAnalyticsHelper] no purchase server address in this build; "
            "purchase events are not sent");
    });
}

}  // namespace

// The two analytics services are replaced by dummies when null, so the rest of the class calls
// them without a check. The settings and the advertising service may stay null and are tested
// where they are used.
StoreAnalyticsHelper::StoreAnalyticsHelper(
    std::shared_ptr<Abstraction::IStoreSettings> settings,
    std::shared_ptr<General::Utilities::IAdvertisingIdentifier> advertisingIdentifier,
    std::shared_ptr<Abstraction::IPurchaseAnalytics> purchaseAnalytics,
    std::shared_ptr<Abstraction::IPurchaseAnalyticsParameters> parameters)
    : storeSettingsService(std::move(settings)),
      advertisingIdentifierService(std::move(advertisingIdentifier)),
      purchaseAnalyticsService(std::move(purchaseAnalytics)),
      purchaseAnalyticsParametersService(std::move(parameters)) {
    if (!purchaseAnalyticsService) {
        purchaseAnalyticsService = std::make_shared<PurchaseAnalyticsDummy>();
        CustomDebug::Log("StoreManager will use dummy purchase analytics!");
    }
    if (!purchaseAnalyticsParametersService) {
        purchaseAnalyticsParametersService = std::make_shared<PurchaseAnalyticsParametersDummy>();
        CustomDebug::Log("StoreManager will use dummy purchase analytics parameters!");
    }
}

// Delayed polls are scheduled with this object as their target, so they are removed here together.
StoreAnalyticsHelper::~StoreAnalyticsHelper() {
    *alive = false;
    if (const auto scheduler = General::Scheduler::InstanceIfExist()) {
        scheduler->UnscheduleAllMethodForTarget(this);
    }
}

// Kept apart from the constructor because weak_from_this gives an empty pointer until a shared_ptr
// owns the object; the callbacks would then never store their ids.
void StoreAnalyticsHelper::Start() {
    std::weak_ptr<StoreAnalyticsHelper> weak = weak_from_this();
    General::DeviceInfo::RequestDeviceId([weak](const std::string& id) {
        if (auto self = weak.lock()) {
            self->deviceId = id;
        }
    });
    if (advertisingIdentifierService) {
        advertisingIdentifierService->GetAdvertisingIdentifier(
            engine::Delegate<void(const std::string&)>([weak](const std::string& id) {
                if (auto self = weak.lock()) {
                    self->advertisingId = id;
                    // Set even when the id is empty: it means that the answer came, not that it is
                    // usable. SendAvailableSubscriptionsInfo stops waiting on this flag alone.
                    self->hasAdvertisingId = true;
                }
            }),
            false);
    }
    // A failed Java call is only logged. The Android id then stays empty and start-up goes on.
    try {
        androidId = ZkAndroidJavaSingletone<General::Utilities::Utilities>::CallStatic<std::string>(
            GetAndroidIdMethodName);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[StoreAnalyticsHelper] the Android id is not available: ") +
                           error.what());
    }
}

// An override that holds an empty string still wins over the build's address and so turns sending
// off; only nullopt brings the build's address back. The result is a copy, so callers use it
// without the lock.
std::string StoreAnalyticsHelper::ServerBaseAddress() {
    std::lock_guard guard(addressLock);
    return addressOverride ? *addressOverride : std::string(TOBBLE_PURCHASE_SERVER);
}

void StoreAnalyticsHelper::SetServerBaseAddressOverride(std::optional<std::string> address) {
    std::lock_guard guard(addressLock);
    addressOverride = std::move(address);
}

void StoreAnalyticsHelper::SetRequestTimeoutOverride(std::optional<int> seconds) {
    std::lock_guard guard(addressLock);
    timeoutOverride = seconds;
}

// The placement remembered for an unprocessed purchase goes before the current one. With "shop"
// stored as unprocessed and "menu" as current the result is "shop"; once the first is empty it is
// "menu".
std::string StoreAnalyticsHelper::Placement() {
    const auto state = General::DataStateService::Instance();
    const auto unprocessed = state->Get<std::string>(UnprocessedPurchasePlacementKey);
    return unprocessed.empty() ? state->Get<std::string>(PlacementKey) : unprocessed;
}

// Writes straight into the given object, so a parameter replaces a key of the same name that is
// already there. A parameter without a function still appears, with a default-constructed value.
void StoreAnalyticsHelper::AddParameters(engine::Json& object) const {
    for (const auto& [name, function] : purchaseAnalyticsParametersService->Parameters()) {
        object[name] = function ? engine::Json(function()) : engine::Json();
    }
}

std::string StoreAnalyticsHelper::DeveloperPayload() const {
    // Before the advertising id arrived the payload carries it empty (the purchase still starts).
    engine::Json payload = engine::Json::object();
    // The value under this key is AdjustUserId, the same one that SubscriptionBody sends as
    // "adjustId".
    payload["appsflyer_id"] = purchaseAnalyticsService->AdjustUserId();
    payload["advertising_id"] = advertisingId;
    payload["os_version"] = General::DeviceInfo::OperationSystemVersion();
    payload["app_version"] = engine::Application::Version();
    payload["placement"] = Placement();
    // Added last, so a custom parameter with the name of a key above overrides it here.
    // SubscriptionBody adds them early, and there the keys set afterwards win.
    AddParameters(payload);
    return payload.dump();
}

// Splits completed purchases in two: subscriptions go to the purchase server, everything else to
// the attribution service. Results in any other state than Purchased are ignored.
void StoreAnalyticsHelper::SendPurchaseCompleteEvent(
    const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) {
    if (!result || result->TransactionState() != Abstraction::PurchaseTransactionState::Purchased) {
        return;
    }
    // The product details and the parsed receipt are read through the concrete classes, so a
    // result or item of another implementation is skipped without a log entry.
    const auto item = std::dynamic_pointer_cast<StoreItem>(result->StoreItem());
    const auto purchase = std::dynamic_pointer_cast<PurchaseItemResult>(result);
    if (!item || !purchase) {
        return;
    }
    const PurchaseReceiptParser& receipt = purchase->ReceiptParser();
    // Returning here keeps a subscription from also being reported through LogAdjustPurchase.
    if (item->IsSubscription()) {
        SendSubscriptionPurchaseEvent(*item, result->TransactionId(), receipt, false);
        return;
    }
    Abstraction::PurchaseData data(item->ProductId(), item->CurrencyCode(), item->RealPrice(),
                                   result->TransactionId(), receipt.Receipt(), DeveloperPayload());
    data.SetGooglePlayJson(receipt.GooglePlayJson());
    data.SetGooglePlaySignature(receipt.GooglePlaySignature());
    data.SetAmazonUserId(receipt.AmazonUserId());
    data.SetGooglePlayAppPublicKey(storeSettingsService ? storeSettingsService->GooglePlayAppPublicKey()
                                                        : std::string());
    // An exception from the analytics service must not reach the caller, whose purchase is already
    // complete. The event is logged as failed and not tried again.
    try {
        purchaseAnalyticsService->LogAdjustPurchase(data);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[StoreAnalyticsHelper] purchase attribution failed: ") +
                           error.what());
    }
}

// Builds the body in three layers: placement and custom parameters, then the proof of purchase in
// the form the current store uses, then the keys common to all stores. It sends nothing and
// changes no state.
engine::Json StoreAnalyticsHelper::SubscriptionBody(const StoreItem& item, const std::string& transactionId,
                                                    const PurchaseReceiptParser& receipt, bool onStart,
                                                    const std::string& idfa) const {
    const StoreKind store = StoreUtilities::StoreType();
    engine::Json body = engine::Json::object();
    body["placement"] = Placement();
    AddParameters(body);
    // Each branch uses its own key names: Amazon's price goes out as "price", that of the last
    // branch as "priceValue", and the Huawei branch adds no price. Merging them would change what
    // the server receives.
    if (store == StoreKind::HuaweiAppGallery) {
        body["subscriptionId"] = receipt.HuaweiSubscriptionId();
        body["purchaseToken"] = receipt.HuaweiPurchaseToken();
        body["purchaseType"] = receipt.HuaweiPurchaseType();
    } else if (store == StoreKind::AmazonAppStore) {
        body["appstoreUserId"] = receipt.AmazonUserId();
        body["receiptId"] = receipt.AmazonReceiptId();
        body["price"] = item.RealPrice();
    } else {
        // "receiptData" depends on the store: the purchase token on Google Play, the receipt's
        // payload on the Apple App Store.
        std::string token;
        if (store == StoreKind::GooglePlay) {
            token = receipt.GooglePlayPurchaseToken();
        } else if (store == StoreKind::AppleAppStore) {
            token = receipt.Payload();
        }
        body["countryCode"] = "";
        body["priceValue"] = item.RealPrice();
        body["receiptData"] = token;
        body["transactionId"] = transactionId;
    }
    if (store == StoreKind::AppleAppStore || store == StoreKind::MacAppStore) {
        body["idfv"] = General::DeviceInfo::UUID();
        body["bundleId"] = ApplicationIdentifier();
    }
    if (store == StoreKind::GooglePlay) {
        body["androidId"] = androidId;
    }
    // Set after the custom parameters, so a parameter called "appId" or "currency" cannot replace
    // the real value.
    body["appId"] = ApplicationIdentifier();
    body["appToken"] = purchaseAnalyticsService->AdjustAppToken();
    body["adjustId"] = purchaseAnalyticsService->AdjustUserId();
    body["appVersion"] = engine::Application::Version();
    body["currency"] = item.CurrencyCode();
    body["idfa"] = TextOrNull(idfa);
    body["deviceId"] = deviceId;
    body["osVersion"] = General::DeviceInfo::OperationSystemVersion();
    body["productId"] = item.ProductId();
    // Goes out as the text "true" or "false", not as a JSON boolean.
    body["onStart"] = onStart ? "true" : "false";
    return body;
}

void StoreAnalyticsHelper::SendSubscriptionPurchaseEvent(const StoreItem& item,
                                                         const std::string& transactionId,
                                                         const PurchaseReceiptParser& receipt, bool onStart) {
    const char* invalid = " The 'SubscriptionPurchased' analytics event is invalid.";
    // The four checks only log. The event still goes out with whatever values are present, so a
    // missing id does not hold back the report.
    if (ApplicationIdentifier().empty()) {
        engine::Log::Error(std::string("Failed to get purchase analytics AppId.") + invalid);
    }
    if (purchaseAnalyticsService->AdjustUserId().empty()) {
        engine::Log::Error(std::string("Failed to get purchase adjust UserId.") + invalid);
    }
    if (purchaseAnalyticsService->AdjustAppToken().empty()) {
        engine::Log::Error(std::string("Failed to get purchase adjust AppToken.") + invalid);
    }
    if (!hasAdvertisingId || advertisingId.empty()) {
        engine::Log::Error(std::string("Failed to get advertising identifier.") + invalid);
    }
    const engine::Json body = SubscriptionBody(item, transactionId, receipt, onStart, advertisingId);
    // Only the log gets the masked form; the request below sends the full body.
    CustomDebug::Log("Subscription purchase event request body:\n " + Masked(body));
    std::weak_ptr<StoreAnalyticsHelper> weak = weak_from_this();
    // The cached bodies follow an event the server accepted; after a refused one they would only be
    // refused again.
    SendInfoToServer(body.dump(), true, [weak](bool delivered, bool) {
        auto self = weak.lock();
        if (self && delivered) {
            self->TriggerCachedRequests();
        }
    });
}

// Posts one body and settles its stored copy from the answer. Without a server address done runs
// at once, inside this call; otherwise it runs later on the main thread. If the helper is
// destroyed first, done is not called.
void StoreAnalyticsHelper::SendInfoToServer(const std::string& body, bool cacheFirst,
                                            std::function<void(bool delivered, bool keep)> done) {
    const std::string base = ServerBaseAddress();
    // This comes before the caching step, so without an address no new body is stored, and bodies
    // already in the list stay there.
    if (base.empty()) {
        WarnNoServerOnce();
        if (done) {
            done(false, false);
        }
        return;
    }
    // A flush passes false because its bodies are already in the list; storing them again would
    // add a second copy on each resend.
    if (cacheFirst) {
        // Stored before it goes out: a body is never lost between the request and its answer.
        CacheRequest(body);
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Post(base + PurchaseEventsPath, body);
    request->SetRequestHeader("Content-Type", "application/json");
    {
        std::lock_guard guard(addressLock);
        request->SetTimeout(timeoutOverride.value_or(RequestTimeoutSeconds));
    }
    std::weak_ptr<StoreAnalyticsHelper> weak = weak_from_this();
    // The request owns this callback, so capturing it strongly would make a cycle that keeps it
    // alive. The lasting owner is inFlight.
    std::weak_ptr<engine::WebRequest> weakRequest = request;
    request->SetCompletionCallback([weak, weakRequest, body, done]() {
        // The set, the flush flags and the stored list have no lock of their own, so the answer is
        // handled on the main thread.
        engine::MainThreadQueue::Post([weak, weakRequest, body, done]() {
            const auto self = weak.lock();
            const auto finished = weakRequest.lock();
            if (!self || !finished) {
                return;
            }
            // Gives up the helper's ownership; the local pointer keeps the request alive while its
            // status and text are read below.
            self->inFlight.erase(finished);
            const int status = finished->ResponseCode();
            // Only exactly 200 counts as delivered. So 200 and 404 both remove the stored body,
            // though 404 is logged as a failure, while 503 and 0 keep it for a later flush.
            const bool delivered = status == 200;
            // No answer at all (refused, time-out) may never have reached the server: kept like a 5xx.
            const bool keep = !delivered && ((status >= 500 && status <= 599) || status == 0);
            if (delivered) {
                CustomDebug::Log("Subscription purchase event response body:\n " + finished->Text());
            } else {
                engine::Log::Error("Failed subscription validation event. Status Code: " +
                                   std::to_string(status) + "\nError: " + finished->Error());
            }
            // Done before the callback, which may start a flush: the flush reads the list again
            // and must not find the body that was just accepted.
            if (!keep) {
                RemoveCachedRequest(body);
            }
            if (done) {
                done(delivered, keep);
            }
        });
    });
    // Inserted before sending, so the request has an owner after this function returns and can
    // still be found when its answer arrives.
    inFlight.insert(request);
    request->Send();
}

std::vector<std::string> StoreAnalyticsHelper::CachedRequests() {
    return General::CustomPreferences::GetObjectValue<std::vector<std::string>>(
        CachedSubscriptionsServerRequestsKey);
}

// Appends without looking for duplicates, so equal bodies are stored once per event and the oldest
// stands first.
void StoreAnalyticsHelper::CacheRequest(const std::string& body) {
    auto list = CachedRequests();
    list.push_back(body);
    General::CustomPreferences::SetObjectValue(CachedSubscriptionsServerRequestsKey, list, true);
}

// Removes only the first equal entry. If the same body is stored twice, one answer takes out one
// copy and the other waits for its own. A body that is not found changes nothing.
void StoreAnalyticsHelper::RemoveCachedRequest(const std::string& body) {
    auto list = CachedRequests();
    const auto found = std::find(list.begin(), list.end(), body);
    if (found == list.end()) {
        return;
    }
    list.erase(found);
    if (list.empty()) {
        General::CustomPreferences::SetString(CachedSubscriptionsServerRequestsKey, "", true);
    } else {
        General::CustomPreferences::SetObjectValue(CachedSubscriptionsServerRequestsKey, list, true);
    }
}

// Starts a flush, or notes the request when one is already running, so that two flushes never send
// the same list side by side.
void StoreAnalyticsHelper::TriggerCachedRequests() {
    if (flushing) {
        flushAgain = true;
        return;
    }
    // The flush works on a snapshot. Bodies stored while it runs are not part of it.
    auto bodies = std::make_shared<std::vector<std::string>>(CachedRequests());
    if (bodies->empty()) {
        return;
    }
    // Must be set before FlushNext: without a server address the whole chain runs inside that call
    // and clears the flag before it returns.
    flushing = true;
    flushAgain = false;
    FlushNext(std::move(bodies), 0);
}

// Sends the body at index and moves on only after its answer, so one request of the flush is open
// at a time. The snapshot is shared by the callbacks and lives until the last one is gone.
void StoreAnalyticsHelper::FlushNext(std::shared_ptr<std::vector<std::string>> bodies, std::size_t index) {
    if (index >= bodies->size()) {
        // Cleared before the new trigger, which would otherwise see a running flush, set
        // flushAgain and return without sending anything.
        flushing = false;
        if (flushAgain) {
            flushAgain = false;
            TriggerCachedRequests();
        }
        return;
    }
    const std::string body = (*bodies)[index];
    std::weak_ptr<StoreAnalyticsHelper> weak = weak_from_this();
    // The outcome is ignored here because SendInfoToServer has already updated the stored list.
    // For bodies A, B and C answered with 200, 503 and 200, all three are tried and only B stays
    // stored.
    SendInfoToServer(body, false, [weak, bodies, index](bool, bool) {
        if (auto self = weak.lock()) {
            self->FlushNext(bodies, index + 1);
        }
    });
}

// The manager is kept as a plain pointer across the delayed polls, so it must outlive them.
void StoreAnalyticsHelper::SendSubscriptionOnStartEvent(Abstraction::IStoreManager& manager) {
    PollActiveSubscriptions(&manager, 2000);
}

void StoreAnalyticsHelper::SendAvailableSubscriptionsInfo(std::optional<std::string> appstoreUserId,
                                                          std::vector<std::shared_ptr<StoreItem>> items) {
    // Without an advertising-identifier service no id will come: the body goes out without one.
    if (!hasAdvertisingId && advertisingIdentifierService) {
        std::weak_ptr<StoreAnalyticsHelper> weak = weak_from_this();
        // Calls this same method again after a quarter of a second, with copies of the arguments,
        // and repeats until the id has been answered. The number of tries has no limit.
        General::Scheduler::Instance()->CallMethodWithDelay(
            this, General::Abstraction::IScheduler::Selector([weak, appstoreUserId, items] {
                if (auto self = weak.lock()) {
                    self->SendAvailableSubscriptionsInfo(appstoreUserId, items);
                }
            }),
            0.25f, true);
        return;
    }
    if (ApplicationIdentifier().empty()) {
        engine::Log::Error(
            "Failed to get purchase analytics AppId. The 'SendAvailableSubscriptionsInfoAsync' analytics "
            "event is invalid.");
    }
    // The body is built only now, after the wait, so it carries the id that arrived in the
    // meantime.
    PostAvailableSubscriptionsInfo(AvailableSubscriptionsBody(appstoreUserId, items, advertisingId).dump());
}

engine::Json StoreAnalyticsHelper::AvailableSubscriptionsBody(
    const std::optional<std::string>& appstoreUserId, const std::vector<std::shared_ptr<StoreItem>>& items,
    const std::string& idfa) const {
    engine::Json body = engine::Json::object();
    body["appstoreUserId"] = appstoreUserId ? engine::Json(*appstoreUserId) : engine::Json(nullptr);
    body["idfa"] = TextOrNull(idfa);
    body["deviceId"] = deviceId;
    body["osVersion"] = General::DeviceInfo::OperationSystemVersion();
    body["appVersion"] = engine::Application::Version();
    body["appId"] = ApplicationIdentifier();
    engine::Json subscriptions = engine::Json::array();
    // Null entries and other kinds of items are left out: a coin pack, a monthly subscription and
    // a null give one entry. With no subscription at all the array is empty, and the body is still
    // valid to post.
    for (const auto& item : items) {
        if (!item || !item->IsSubscription()) {
            continue;
        }
        engine::Json entry = engine::Json::object();
        entry["productId"] = item->ProductId();
        entry["price"] = item->RealPrice();
        entry["currency"] = item->CurrencyCode();
        subscriptions.push_back(std::move(entry));
    }
    body["subscriptions"] = std::move(subscriptions);
    return body;
}

// Uses the same request ownership and main-thread hand-over as SendInfoToServer, but without the
// stored list and without a callback to the caller.
void StoreAnalyticsHelper::PostAvailableSubscriptionsInfo(const std::string& body) {
    const std::string base = ServerBaseAddress();
    if (base.empty()) {
        WarnNoServerOnce();
        return;
    }
    std::shared_ptr<engine::WebRequest> request =
        engine::WebRequest::Post(base + AmazonSubscriptionsInfoPath, body);
    request->SetRequestHeader("Content-Type", "application/json");
    {
        std::lock_guard guard(addressLock);
        request->SetTimeout(timeoutOverride.value_or(RequestTimeoutSeconds));
    }
    std::weak_ptr<StoreAnalyticsHelper> weak = weak_from_this();
    std::weak_ptr<engine::WebRequest> weakRequest = request;
    request->SetCompletionCallback([weak, weakRequest]() {
        engine::MainThreadQueue::Post([weak, weakRequest]() {
            const auto self = weak.lock();
            const auto finished = weakRequest.lock();
            if (!self || !finished) {
                return;
            }
            self->inFlight.erase(finished);
            const int status = finished->ResponseCode();
            // Any 2xx is a success here, unlike the purchase events, where only 200 is. The choice
            // affects just the log.
            if (status >= 200 && status <= 299) {
                CustomDebug::Log("Subscriptions info event success. Response body:\n " + finished->Text());
            } else {
                CustomDebug::LogError("Subscriptions info event failed. Response body:\n " +
                                      finished->Text());
            }
        });
    });
    inFlight.insert(request);
    request->Send();
}

// Looks for active subscriptions until some appear or the time runs out, then waits for the
// attribution id, then sends the events. Each delay ends in a fresh call that reads the manager's
// list again.
void StoreAnalyticsHelper::PollActiveSubscriptions(Abstraction::IStoreManager* manager, int timeLeftMs) {
    std::vector<std::shared_ptr<StoreItem>> active;
    for (const auto& item : manager->GetActiveSubscriptions()) {
        if (auto storeItem = std::dynamic_pointer_cast<StoreItem>(item)) {
            active.push_back(std::move(storeItem));
        }
    }
    const auto scheduler = General::Scheduler::Instance();
    std::weak_ptr<StoreAnalyticsHelper> weak = weak_from_this();
    if (active.empty()) {
        if (timeLeftMs <= 0) {
            return;
        }
        // The last wait is shortened to fit the limit. From 2000 the time left goes 1700, 1400,
        // 1100, 800, 500, 200; the next wait is 200 ms, and the call after it gets -100 and stops.
        // That makes eight looks, the last at 2000 ms.
        const int wait = std::min(300, timeLeftMs);
        scheduler->CallMethodWithDelay(
            this, General::Abstraction::IScheduler::Selector([weak, manager, timeLeftMs] {
                if (auto self = weak.lock()) {
                    self->PollActiveSubscriptions(manager, timeLeftMs - 300);
                }
            }),
            static_cast<float>(wait) / 1000.0f, true);
        return;
    }
    // Without this id the events could not be attributed, so nothing is sent yet. The next try
    // starts with a full 2000 ms, since the subscriptions are looked up anew and may need time
    // again. This wait has no limit.
    if (purchaseAnalyticsService->AdjustUserId().empty()) {
        scheduler->CallMethodWithDelay(this, General::Abstraction::IScheduler::Selector([weak, manager] {
                                           if (auto self = weak.lock()) {
                                               self->PollActiveSubscriptions(manager, 2000);
                                           }
                                       }),
                                       3.0f, false);
        return;
    }
    for (const auto& item : active) {
        // An item with a parent product takes its receipt from the parent. With no product the
        // receipt text is empty, and the event is still sent.
        const auto product = item->HasParentProduct() ? item->ParentProduct() : item->Product();
        const std::string text = product ? product->Receipt() : std::string();
        const PurchaseReceiptParser receipt(text);
        // Passes the original transaction id read from the receipt text, where a new purchase
        // passes the id from its result. The final true marks the event as a start-up report.
        SendSubscriptionPurchaseEvent(*item, AppleReceiptReader::OriginalTransactionId(*item, text), receipt,
                                      true);
    }
}

}  // namespace Modules::Store

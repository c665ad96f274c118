/*
 * Runs the game's purchases against the purchasing module, from opening the store to buying,
 * deferred payment, restore and look-ups. Initialize builds the catalogue and opens the store, at
 * once or when the network returns; OnInitialized then keeps the controller and fills the items.
 * One purchase or restore is open at a time, and ProcessPurchase looks at which it is to decide
 * how to treat a delivered product. Outside a restore, finished and failed purchases end in
 * CompletePurchaseOperation, which tells the item, the event, the answer functions and the caller,
 * and then answers the store.
 */
#include "game/StorePlugin/Runtime/Scripts/StoreManager.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/purchasing/ReceiptParserException.h"
#include "engine/platform/purchasing/SubscriptionReceiptParser.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISubscriptionInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/StorePlugin/Runtime/Scripts/ApplePurchaseHistoryHelper.h"
#include "game/StorePlugin/Runtime/Scripts/DummyPurchaseHistoryHelper.h"
#include "game/StorePlugin/Runtime/Scripts/GooglePlayPurchaseHistoryHelper.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseItemResult.h"
#include "game/StorePlugin/Runtime/Scripts/RestorePurchasesResult.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItem.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItemEditorProvider.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"
#include "game/StorePlugin/Runtime/Scripts/SubscriptionInfoImplementor.h"
#include "game/StorePlugin/Runtime/Scripts/SubscriptionRewardManager.h"

namespace Modules::Store {

namespace {

namespace Abstraction = General::Abstraction;
namespace Purchasing = engine::purchasing;
using Abstraction::PurchaseItemResultCode;
using Abstraction::PurchaseTransactionState;
using General::CustomDebug;
using General::CustomPreferences;

// Forwards the store's calls to the manager while it lives (the store keeps its listener).
class Listener final : public Purchasing::IStoreListener {
public:
    // The manager owns this listener, so a shared pointer back to it would form a cycle and
    // neither would ever be freed.
    explicit Listener(std::weak_ptr<StoreManager> owner) : manager(std::move(owner)) {}
    void OnInitialized(Purchasing::IStoreController& controller,
                       Purchasing::IGooglePlayStoreExtensions& extensions) override {
        if (auto self = manager.lock()) {
            self->OnInitialized(controller, extensions);
        }
    }
    void OnInitializeFailed(Purchasing::InitializationFailureReason reason,
                            const std::optional<std::string>& message) override {
        if (auto self = manager.lock()) {
            self->OnInitializeFailed(reason, message);
        }
    }
    Purchasing::PurchaseProcessingResult ProcessPurchase(
        const std::shared_ptr<Purchasing::Product>& product) override {
        auto self = manager.lock();
        // With the manager gone nobody can grant the purchase, so it stays pending instead of
        // being closed.
        return self ? self->ProcessPurchase(product) : Purchasing::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const std::shared_ptr<Purchasing::Product>& product,
                          Purchasing::PurchaseFailureReason reason) override {
        if (auto self = manager.lock()) {
            self->OnPurchaseFailed(product, reason);
        }
    }

private:
    std::weak_ptr<StoreManager> manager;
};

const char* BoolName(bool value) {
    return value ? "True" : "False";
}

const char* CodeName(PurchaseItemResultCode code) {
    switch (code) {
        case PurchaseItemResultCode::Ok:
            return "Ok";
        case PurchaseItemResultCode::Failed:
            return "Failed";
        case PurchaseItemResultCode::Canceled:
            return "Canceled";
        case PurchaseItemResultCode::ValidationFailed:
            return "ValidationFailed";
        case PurchaseItemResultCode::InvalidState:
            return "InvalidState";
        case PurchaseItemResultCode::DeferredPrePurchased:
            return "DeferredPrePurchased";
    }
    // Reached only by a value outside the enum, since each listed case returns.
    return "Unknown";
}

const char* StatusName(Modules::Networking::NetworkStatus status) {
    switch (status) {
        case Modules::Networking::NetworkStatus::NotReachable:
            return "NotReachable";
        case Modules::Networking::NetworkStatus::ReachableViaWwan:
            return "ReachableViaWwan";
        case Modules::Networking::NetworkStatus::ReachableViaWiFi:
            return "ReachableViaWiFi";
    }
    return "Unknown";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::shared_ptr<General::IDataStateService> DataState() {
    return General::DataStateService::Instance();
}

// What the log shows of a receipt: its length only.
std::string ReceiptNote(const Purchasing::Product& product) {
    return "<" + std::to_string(product.Receipt().size()) + " chars>";
}

}  // namespace

// The names key the product ids handed to the purchasing module. Being in this map is also what
// IsRestorePurchasesImplemented tests, so adding or removing an entry changes both product
// registration and restore.
const std::map<StoreKind, std::string>& StoreManager::SupportedStoreNames() {
    static const std::map<StoreKind, std::string> names = {{StoreKind::AmazonAppStore, "AmazonApps"},
                                                           {StoreKind::AppleAppStore, "AppleAppStore"},
                                                           {StoreKind::GooglePlay, "GooglePlay"},
                                                           {StoreKind::HuaweiAppGallery, "AppGallery"},
                                                           {StoreKind::Fake, "fake"}};
    return names;
}

StoreManager::StoreManager() = default;

StoreManager::~StoreManager() {
    *alive = false;
    // The handler sits in an object that lives on after the manager, so it is taken out here.
    if (networkHandler) {
        Modules::Networking::ReachabilityHandler::Instance().NetworkReachabilityStatusChanged().Remove(
            networkHandler);
    }
    // The simulated restore is scheduled with this manager as its target, and that raw pointer
    // must be withdrawn before the manager goes.
    if (const auto scheduler = General::Scheduler::InstanceIfExist()) {
        scheduler->UnscheduleAllMethodForTarget(this);
    }
}

bool StoreManager::IsGooglePlay() {
    return StoreUtilities::StoreType() == StoreKind::GooglePlay;
}

// --- Start-up -------------------------------------------------------------------------------------

void StoreManager::InitializeService(
    General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)> onErrorCallback) {
    using General::Ioc::ServiceProviderExtension;
    // An empty text means success. Exceptions from the service look-ups or from Initialize become
    // an error text as well, so the container hears of a failure through its callback and not
    // through a throw.
    std::string error;
    try {
        error = Initialize(
            ServiceProviderExtension::GetService<Abstraction::IStoreSettings>(container),
            ServiceProviderExtension::GetService<General::Utilities::IAdvertisingIdentifier>(container),
            ServiceProviderExtension::GetService<Abstraction::IServerTimeChecker>(container),
            ServiceProviderExtension::GetService<Abstraction::IPurchaseAnalytics>(container),
            ServiceProviderExtension::GetService<Abstraction::IPurchaseAnalyticsParameters>(container));
    } catch (const std::exception& failure) {
        error = std::string("StoreManager: ") + failure.what();
    }
    if (!error.empty()) {
        CustomDebug::LogError(error);
        if (onErrorCallback) {
            onErrorCallback(*this, Abstraction::InitializationStatus::Failed);
        }
        return;
    }
    // Completion says that the set-up went through, not that the store is open: that may still
    // wait for the network or for OnInitialized, and purchases are refused until then.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

// Returns an empty text on success and the error otherwise. Only the settings and the advertising
// identifier are required here; the other services are handed on as they come.
std::string StoreManager::Initialize(
    std::shared_ptr<Abstraction::IStoreSettings> settings,
    std::shared_ptr<General::Utilities::IAdvertisingIdentifier> advertisingIdentifier,
    std::shared_ptr<Abstraction::IServerTimeChecker> serverTimeChecker,
    std::shared_ptr<Abstraction::IPurchaseAnalytics> purchaseAnalytics,
    std::shared_ptr<Abstraction::IPurchaseAnalyticsParameters> parameters) {
    if (isInitialized) {
        return "StoreManager: StoreManager is already initialized.";
    }
    if (!settings || !advertisingIdentifier) {
        return "StoreManager: can't initialize StoreManager because "
               "Modules.General.Abstraction.IStoreSettings == null "
               "and/or Modules.General.Utilities.IAdvertisingIdentifier == null!";
    }
    storeSettings = settings;
    storeAnalyticsHelper = std::make_shared<StoreAnalyticsHelper>(
        settings, std::move(advertisingIdentifier), std::move(purchaseAnalytics), std::move(parameters));
    storeAnalyticsHelper->Start();
    StoreUtilities::SetServerTimeChecker(std::move(serverTimeChecker));
    module = StoreUtilities::PurchasingModule();
    if (!module) {
        // The start goes on without a store: purchases and restores are refused as not initialised.
        engine::Log::Error("StoreManager: no purchasing module is installed; the store stays closed");
        return {};
    }
    if (IsGooglePlay()) {
        // The module keeps the function, so it holds the manager weakly. weak_from_this needs a
        // manager owned by a shared_ptr; for one that is not, the pointer is empty and no call
        // would get through.
        std::weak_ptr<StoreManager> weak = weak_from_this();
        module->SetDeferredPurchaseListener([weak](const std::shared_ptr<Purchasing::Product>& product) {
            if (auto self = weak.lock()) {
                self->OnDeferredPurchaseCallback(product);
            }
        });
    }
    storeItems.clear();
    for (const auto& item : settings->GetStoreItems(*this)) {
        // Items of another class are left out, because the manager depends on StoreItem's own
        // methods such as ItemType and InvokeDataReceived.
        if (auto storeItem = std::dynamic_pointer_cast<StoreItem>(item)) {
            storeItems.push_back(std::move(storeItem));
        }
    }
    const auto storeName = SupportedStoreNames().find(StoreUtilities::StoreType());
    const std::string name = storeName != SupportedStoreNames().end() ? storeName->second : std::string();
    configurationBuilder = Purchasing::ConfigurationBuilder();
    for (const auto& item : storeItems) {
        // The product is registered under the item's identifier, with the store's id beside it:
        // coins together with com.demo.game.iap.coins on GooglePlay. OnInitialized and
        // PurchaseItem look it up by the same identifier, so the three places must agree.
        configurationBuilder.AddProduct(item->Identifier(), item->ItemType(), {{name, item->ProductId()}});
        if (item->HasParentProduct()) {
            // A parent has no identifier in the catalogue, so its product id serves as both, and
            // look-ups of the parent use that id.
            configurationBuilder.AddProduct(item->ParentProductId(), item->ItemType(),
                                            {{name, item->ParentProductId()}});
        }
    }
    // Must exist before StartStore, which hands it to the module.
    listener = std::make_shared<Listener>(weak_from_this());
    if (Modules::Networking::ReachabilityHandler::Instance().GetNetworkStatus() !=
        Modules::Networking::NetworkStatus::NotReachable) {
        StartStore();
    } else {
        // Being offline is not an error: the method still returns success and the store opens at a
        // later network change.
        WaitForNetwork();
        CustomDebug::Log(
            "StoreManager: currently offline, wait initializing AppPurchasing until becomes online");
    }
    return {};
}

// Also used for later attempts; the listener and the builder are kept as members so that a retry
// can pass the same ones.
void StoreManager::StartStore() {
    module->Initialize(listener, configurationBuilder);
}

void StoreManager::WaitForNetwork() {
    // One handler at a time. Several failed starts may ask to wait, but only one handle is kept
    // for removal.
    if (networkHandler) {
        return;
    }
    waitingForNetwork = true;
    std::weak_ptr<StoreManager> weak = weak_from_this();
    // The status may change on any thread; the manager hears of it on the main thread.
    networkHandler =
        Modules::Networking::ReachabilityHandler::Instance().NetworkReachabilityStatusChanged().Add(
            engine::Delegate<void(Modules::Networking::NetworkStatus)>(
                [weak](Modules::Networking::NetworkStatus status) {
                    // Locked only once the posted call runs, since the manager may go away between
                    // the network change and that moment.
                    engine::MainThreadQueue::Post([weak, status] {
                        if (auto self = weak.lock()) {
                            self->OnNetworkStatusChanged(status);
                        }
                    });
                }));
}

void StoreManager::OnNetworkStatusChanged(Modules::Networking::NetworkStatus status) {
    CustomDebug::Log(
        std::string(
            "[StoreManager - ReachabilityHandler_OnNetworkReachabilityStatusChanged] isInitialized ") +
        BoolName(isInitialized) + ", networkStatus " + StatusName(status));
    // Several changes can be posted before the first one runs. The first clears networkHandler, so
    // the later ones return here and StartStore runs once per wait.
    if (status == Modules::Networking::NetworkStatus::NotReachable || isInitialized || !networkHandler) {
        return;
    }
    Modules::Networking::ReachabilityHandler::Instance().NetworkReachabilityStatusChanged().Remove(
        networkHandler);
    // Cleared before StartStore: a failed start calls WaitForNetwork, which would see the old
    // handler and return without registering a new one.
    networkHandler = {};
    waitingForNetwork = false;
    StartStore();
}

void StoreManager::OnInitialized(Purchasing::IStoreController& controller,
                                 Purchasing::IGooglePlayStoreExtensions& extensions) {
    isInitialized = true;
    CustomDebug::Log("StoreManager: app initialization succeeded");
    // Both are borrowed from the module and not owned here. Their being set is what PurchaseItem
    // and RestorePurchases take as the sign that the store is ready.
    storeController = &controller;
    extensionProvider = &extensions;
    // The helper is chosen before the items are filled, because a handler of their events may ask
    // IsSubscriptionTrialAvailable, which treats a missing helper as no earlier purchase.
    switch (StoreUtilities::StoreType()) {
        case StoreKind::GooglePlay: {
            auto helper = std::make_shared<GooglePlayPurchaseHistoryHelper>();
            helper->Initialize(extensions);
            purchaseHistoryHelper = helper;
            break;
        }
        case StoreKind::AppleAppStore:
        case StoreKind::MacAppStore: {
            auto helper = std::make_shared<ApplePurchaseHistoryHelper>();
            helper->Initialize(extensions);
            purchaseHistoryHelper = helper;
            break;
        }
        default:
            purchaseHistoryHelper = std::make_shared<DummyPurchaseHistoryHelper>();
            break;
    }
    for (const auto& item : storeItems) {
        const auto product = controller.WithId(item->Identifier());
        // An item with a parent takes its subscription state from the parent's receipt, but still
        // gets its own product for price and texts.
        if (item->HasParentProduct()) {
            const auto parent = controller.WithId(item->ParentProductId());
            item->InvokeDataReceived(product, GetSubscriptionInfo(parent), parent);
        } else {
            item->InvokeDataReceived(product, GetSubscriptionInfo(product), nullptr);
        }
        // Fires once per item, after that item is filled; items later in the catalogue may still
        // be empty at this moment.
        itemDataReceived.Invoke(item);
    }
    if (StoreUtilities::StoreType() == StoreKind::AmazonAppStore) {
        // The purchasing module has no Amazon extension here, so the report carries no user id.
        storeAnalyticsHelper->SendAvailableSubscriptionsInfo(std::nullopt, storeItems);
    }
    // Sent after the loop, so the items already carry their subscription info if the report asks
    // the manager for it.
    storeAnalyticsHelper->SendSubscriptionOnStartEvent(*this);
}

void StoreManager::OnInitializeFailed(Purchasing::InitializationFailureReason reason,
                                      const std::optional<std::string>& message) {
    if (message) {
        CustomDebug::LogError("[StoreManager - OnInitializeFailed] " + *message);
    } else {
        CustomDebug::LogError(std::string("[StoreManager - OnInitializeFailed] ") +
                              Purchasing::InitializationFailureReasonName(reason));
    }
    engine::Log::Warning(
        "[StoreManager] the store did not start; it is tried again at the next network change");
    // The next change to a reachable status starts the store again; a change to NotReachable keeps
    // the handler waiting.
    WaitForNetwork();
}

// --- Purchases ------------------------------------------------------------------------------------

void StoreManager::PurchaseItem(const std::shared_ptr<Abstraction::IStoreItem>& abstractItem,
                                PurchaseCallback callback, const std::string& placement,
                                PreNativeCallback preNativeCallback) {
    const auto item = std::dynamic_pointer_cast<StoreItem>(abstractItem);
    // Also covers the overload taking an identifier, which passes null for an unknown one. The
    // callback is answered here too, so a caller waiting for a result is not left hanging.
    if (!item) {
        const std::string message =
            "StoreManager: cannot start purchase operation because the item is not registered.";
        CustomDebug::LogError(message);
        if (callback) {
            callback(std::make_shared<PurchaseItemResult>(abstractItem, PurchaseItemResultCode::InvalidState,
                                                          message));
        }
        return;
    }
    CustomDebug::Log("StoreManager: purchase is initiated " + item->ProductId());
    std::string reason;
    // The refusals below answer the callback with InvalidState and leave the running operation, if
    // there is one, untouched.
    if (storeController == nullptr || extensionProvider == nullptr) {
        reason = " because native store manager hasn't been initialized yet.";
    } else if (purchaseItemOperation || restorePurchasesOperation) {
        reason = " while another is in progress.";
    }
    if (!reason.empty()) {
        const std::string message =
            "StoreManager: cannot start purchase operation for " + item->ProductId() + reason;
        CustomDebug::Log(message);
        if (callback) {
            callback(
                std::make_shared<PurchaseItemResult>(item, PurchaseItemResultCode::InvalidState, message));
        }
        return;
    }
    // Buying the parent sends the parent's product to the store. GetStoreItem also matches parent
    // product ids, so the delivery still finds its way back to an item.
    const bool buyParent = storeSettings->ShouldPurchaseParentProduct() && item->HasParentProduct();
    const auto product = storeController->WithId(buyParent ? item->ParentProductId() : item->Identifier());
    // Only logged here: an unavailable product is still handed to the store, while a missing one
    // is ended further down.
    if (!product || !product->AvailableToPurchase()) {
        CustomDebug::Log("StoreManager: purchasing product " + item->Identifier() +
                         " failed: it's either not found or not available for purchase.");
    }
    // Written before the store takes over, so the placement can still be found if the game is
    // closed while the payment window is open. An empty placement writes nothing.
    if (!placement.empty()) {
        DataState()->Set<std::string>(UnprocessedPurchasePlacementKey, placement, true);
        CustomPreferences::Save();
    }
    if (preNativeCallback) {
        preNativeCallback({item->ProductId(), item->Identifier()});
    }
    // Opened before the store is called: should the answer arrive within InitiatePurchase,
    // ProcessPurchase must already see the operation, or it would mark the purchase as RePurchased
    // and the caller's callback would not be run.
    purchaseItemOperation = PurchaseItemOperation{item, std::move(callback)};
    if (!product) {
        // The store never hears of a product it does not list: the operation ends here.
        FailOperation(item, nullptr, Purchasing::PurchaseFailureReason::ProductUnavailable);
        return;
    }
    storeController->InitiatePurchase(product, storeAnalyticsHelper->DeveloperPayload());
}

void StoreManager::PurchaseItem(const std::string& identifier, PurchaseCallback callback,
                                const std::string& placement, PreNativeCallback preNativeCallback) {
    PurchaseItem(GetStoreItem(identifier), std::move(callback), placement, std::move(preNativeCallback));
}

// Handles each product the store delivers, whether just bought, delivered again or restored.
// Complete lets the store close the transaction; Pending keeps it open, so a purchase that nobody
// granted is not lost.
Purchasing::PurchaseProcessingResult StoreManager::ProcessPurchase(
    const std::shared_ptr<Purchasing::Product>& product) {
    if (!product) {
        return Purchasing::PurchaseProcessingResult::Pending;
    }
    CustomDebug::Log("[StoreManager - ProcessPurchase] \n{\"productId\":\"" +
                     product->Definition().storeSpecificId + "\",\"receipt\":\"" + ReceiptNote(*product) +
                     "\"}");
    if (restorePurchasesOperation) {
        const auto item = FindStoreItem(product->Definition().id);
        // A restored product that matches no catalogue item has nothing to give back, so its
        // transaction is simply closed.
        if (!item) {
            return Purchasing::PurchaseProcessingResult::Complete;
        }
        const auto result =
            std::make_shared<PurchaseItemResult>(item, product, PurchaseTransactionState::Restored,
                                                 Validator().GetPurchaseValidationState(product));
        // Recorded before the item's hook and event run, so a handler that asks whether a
        // non-consumable is purchased already gets yes. The collected items become part of the
        // result in OnRestoreComplete.
        if (result->IsSucceeded()) {
            ItemProvider().SetStoreItemPurchasedInternal(*item);
            restorePurchasesOperation->StoreItems.insert(item);
        }
        // One failing handler must not stop the restore. The error is logged and the transaction
        // still completes, unlike a purchase, which stays pending after a failed hook.
        try {
            item->InvokePurchaseRestored(result, SubscriptionInfoOf(*item));
        } catch (const std::exception& error) {
            engine::Log::Error("Got an exception when trying InvokePurchaseRestored for " +
                               Quoted(item->ProductId()) + "! " + error.what());
        }
        return Purchasing::PurchaseProcessingResult::Complete;
    }
    PurchaseTransactionState state = PurchaseTransactionState::RePurchased;
    // New means that an operation is open, or that OnDeferredPurchaseCallback saved this
    // transaction id and the payment has now gone through. A delivery with neither, for instance
    // one repeated after a restart, stays RePurchased.
    if (purchaseItemOperation || CustomPreferences::HasKey(product->TransactionId())) {
        state = PurchaseTransactionState::Purchased;
    }
    const auto item = FindStoreItem(product->Definition().id);
    const auto result = std::make_shared<PurchaseItemResult>(item, product, state,
                                                             Validator().GetPurchaseValidationState(product));
    // The item may be null for a product outside the catalogue; the result is completed all the
    // same, so the general listeners hear of it.
    if (result->IsSucceeded() && item) {
        ItemProvider().SetStoreItemPurchasedInternal(*item);
    }
    return CompletePurchaseOperation(product, result);
}

// Tells the hooks about a finished or failed purchase and works out the store's answer. One true
// from the item, an answer function or the caller's callback is enough for Complete, but an
// exception in one of the hooks overrides it and gives Pending.
Purchasing::PurchaseProcessingResult StoreManager::CompletePurchaseOperation(
    const std::shared_ptr<Purchasing::Product>& product, const std::shared_ptr<PurchaseItemResult>& result) {
    const std::string productId = product ? product->Definition().id : std::string();
    CustomDebug::Log("[StoreManager - CompletePurchaseOperation] product " + productId + ", result " +
                     CodeName(result->ResultCode()) + "," +
                     " receipt : " + (product ? ReceiptNote(*product) : std::string("<none>")));
    // On Google Play a payment may still be outstanding. Returning before anything is taken apart
    // keeps the open operation and the stored placement, both of which OnDeferredPurchaseCallback
    // needs.
    if (result->TransactionState() != PurchaseTransactionState::Failed && IsGooglePlay() &&
        extensionProvider && product && extensionProvider->IsPurchasedProductDeferred(product)) {
        CustomDebug::Log("[StoreManager - CompletePurchaseOperation] product " + productId + " is deferred");
        return Purchasing::PurchaseProcessingResult::Pending;
    }
    // Taken out before the callbacks run, so that a handler can start the next purchase without
    // being refused because another is in progress.
    const auto operation = std::exchange(purchaseItemOperation, std::nullopt);
    if (result->IsSucceeded() && product) {
        const std::string transactionId = product->TransactionId();
        // A deferred purchase left its placement under its transaction id, and that one wins over
        // the shared key. If transaction t1 was saved with shop, shop is used even when the shared
        // key holds something else. Both keys are then removed, so a later purchase does not
        // inherit the placement.
        const bool remembered = !transactionId.empty() && CustomPreferences::HasKey(transactionId);
        const std::string placement = remembered
                                          ? CustomPreferences::GetString(transactionId)
                                          : DataState()->Get<std::string>(UnprocessedPurchasePlacementKey);
        DataState()->Set<std::string>(PlacementKey, placement, true);
        if (remembered) {
            CustomPreferences::DeleteKey(transactionId);
        }
        DataState()->Remove(UnprocessedPurchasePlacementKey);
        CustomPreferences::Save();
    }
    const auto item = std::dynamic_pointer_cast<StoreItem>(result->StoreItem());
    const std::string itemId = item ? item->ProductId() : productId;
    bool hookFailed = false;
    bool accepted = false;
    // Each group of hooks has its own try block, so a failure in one does not keep the others from
    // hearing of the purchase.
    try {
        if (item) {
            accepted = item->InvokePurchaseComplete(result, SubscriptionInfoOf(*item));
        }
    } catch (const std::exception& error) {
        hookFailed = true;
        engine::Log::Error("Got an exception when trying InvokePurchaseComplete for " + Quoted(itemId) +
                           "! " + error.what());
    }
    try {
        purchaseComplete.Invoke(result);
    } catch (const std::exception& error) {
        hookFailed = true;
        engine::Log::Error("Got an exception when trying to calculate rewards for " + Quoted(itemId) + "! " +
                           error.what());
    }
    if (const auto functions = purchaseCompleteFunctions.Snapshot()) {
        for (const auto& function : *functions) {
            try {
                // The call stands to the left of the or, so it runs even when accepted is already
                // true. The other way round, the first true would skip the remaining functions.
                accepted = function(result) || accepted;
            } catch (const std::exception& error) {
                hookFailed = true;
                engine::Log::Error("Got an exception when trying to calculate rewards for " + Quoted(itemId) +
                                   "! " + error.what());
            }
        }
    }
    if (operation) {
        try {
            accepted = operation->InvokeCallback(result) || accepted;
        } catch (const std::exception& error) {
            hookFailed = true;
            engine::Log::Error("Got an exception when trying to invoke \"cachedOperation\" for " +
                               Quoted(itemId) + "! " + error.what());
        }
    } else {
        // Without an operation no caller can accept the purchase. A known subscription is accepted
        // anyway, because its state is read from the receipt and does not depend on a reward being
        // granted.
        accepted = accepted || (item && item->IsSubscription());
    }
    // After a hook failed nobody knows whether the purchase was granted: it stays open.
    if (hookFailed) {
        accepted = false;
    }
    // The list holds successful purchases that were not accepted yet. An accepted one is removed
    // by transaction id, which covers a purchase that was refused first and then delivered again;
    // failed results leave the list alone.
    if (result->IsSucceeded()) {
        if (accepted) {
            const auto found = std::find_if(
                pendingPurchases.begin(), pendingPurchases.end(),
                [&](const auto& pending) { return pending->TransactionId() == result->TransactionId(); });
            if (found != pendingPurchases.end()) {
                pendingPurchases.erase(found);
            }
        } else {
            pendingPurchases.push_back(result);
        }
    }
    // The report goes last and its failure is only logged, so analytics cannot change what the
    // store is told.
    try {
        storeAnalyticsHelper->SendPurchaseCompleteEvent(result);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[StoreManager] the purchase report failed: ") + error.what());
    }
    return accepted ? Purchasing::PurchaseProcessingResult::Complete
                    : Purchasing::PurchaseProcessingResult::Pending;
}

void StoreManager::OnPurchaseFailed(const std::shared_ptr<Purchasing::Product>& product,
                                    Purchasing::PurchaseFailureReason reason) {
    // Null for a missing or unknown product; outside a restore, FailOperation then falls back on
    // the item of the open operation.
    const auto item = product ? FindStoreItem(product->Definition().id) : nullptr;
    FailOperation(item, product, reason);
}

// Common end of a failed purchase, reached from the store's callback and from PurchaseItem when
// the store does not list the product.
void StoreManager::FailOperation(const std::shared_ptr<StoreItem>& item,
                                 const std::shared_ptr<Purchasing::Product>& product,
                                 Purchasing::PurchaseFailureReason reason) {
    CustomDebug::Log(std::string("[StoreManager - OnPurchaseFailed] product ") +
                     (product ? product->Metadata().localizedTitle : std::string()) + ", reason " +
                     Purchasing::PurchaseFailureReasonName(reason));
    // During a restore a failure concerns a single product: its item is told, and the restore
    // stays open until OnRestoreComplete.
    if (restorePurchasesOperation) {
        if (item) {
            const auto result =
                std::make_shared<PurchaseItemResult>(item, PurchaseItemResultCode::Failed, "");
            item->InvokePurchaseComplete(result, SubscriptionInfoOf(*item));
        }
        return;
    }
    // The placement belongs to the attempt that failed. Left behind, it would be credited to a
    // later purchase started without one.
    DataState()->Remove(UnprocessedPurchasePlacementKey);
    if (product && !product->TransactionId().empty() && CustomPreferences::HasKey(product->TransactionId())) {
        CustomPreferences::DeleteKey(product->TransactionId());
    }
    // A cancel gives Canceled with an empty message; another reason, such as ProductUnavailable,
    // gives Failed with the reason's name as the message.
    const bool cancelled = reason == Purchasing::PurchaseFailureReason::UserCancelled;
    const auto result = std::make_shared<PurchaseItemResult>(
        item ? item : (purchaseItemOperation ? purchaseItemOperation->StoreItem : nullptr),
        cancelled ? PurchaseItemResultCode::Canceled : PurchaseItemResultCode::Failed,
        cancelled ? std::string() : std::string(Purchasing::PurchaseFailureReasonName(reason)));
    // The returned answer is dropped, as a failed purchase has no transaction to complete or keep
    // pending.
    CompletePurchaseOperation(product, result);
}

// Handles a purchase whose payment is still to come. The listeners get a DeferredPrePurchased
// result, the placement is stored under the transaction id, and the operation is closed so the
// player can go on buying.
void StoreManager::OnDeferredPurchaseCallback(const std::shared_ptr<Purchasing::Product>& product) {
    if (!product) {
        return;
    }
    CustomDebug::Log("[StoreManager - OnDeferredPurchaseCallback] " + product->Definition().storeSpecificId +
                     " - " + "<" + std::to_string(product->TransactionId().size()) + " chars>");
    std::weak_ptr<StoreManager> weak = weak_from_this();
    // The work below touches items and the open operation, which belong to the main thread, so it
    // is posted there. The manager is locked again inside, since it may be gone by then.
    engine::MainThreadQueue::Post([weak, product] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        const auto item = self->FindStoreItem(product->Definition().id);
        const auto result = std::make_shared<PurchaseItemResult>(
            item, product, PurchaseTransactionState::DeferredPrePurchased,
            self->Validator().GetPurchaseValidationState(product));
        // The answers are ignored, because there is nothing to accept before the payment. One try
        // block spans these calls, so an exception skips the remaining listeners but not the
        // closing of the operation below.
        try {
            if (item) {
                item->InvokePurchaseComplete(result, self->SubscriptionInfoOf(*item));
            }
            self->purchaseComplete.Invoke(result);
            if (const auto functions = self->purchaseCompleteFunctions.Snapshot()) {
                for (const auto& function : *functions) {
                    function(result);
                }
            }
        } catch (const std::exception& error) {
            engine::Log::Error("Got an exception when trying InvokePurchaseComplete for " +
                               Quoted(product->Definition().storeSpecificId) + "! " + error.what());
        }
        // The saved key does two jobs later: ProcessPurchase takes it as the sign of a new
        // purchase, and CompletePurchaseOperation reads the placement from it.
        if (self->purchaseItemOperation) {
            // Saved at once: the placement must survive until the payment goes through.
            CustomPreferences::SetString(product->TransactionId(),
                                         DataState()->Get<std::string>(UnprocessedPurchasePlacementKey),
                                         true);
            // Moved out before the callback runs. Kept open, it would block further purchases and
            // restores for as long as the payment is outstanding.
            const auto operation = std::exchange(self->purchaseItemOperation, std::nullopt);
            try {
                operation->InvokeCallback(result);
            } catch (const std::exception& error) {
                engine::Log::Error("Got an exception when trying to invoke \"cachedOperation\" for " +
                                   Quoted(product->Definition().storeSpecificId) + "! " + error.what());
            }
        }
    });
}

// Lets the game close a purchase that was answered with Pending. A null result, an item of another
// class or a store that is not open yet makes this do nothing.
void StoreManager::ConfirmPendingPurchase(const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) {
    const auto item = result ? std::dynamic_pointer_cast<StoreItem>(result->StoreItem()) : nullptr;
    if (!item || storeController == nullptr) {
        return;
    }
    storeController->ConfirmPendingPurchase(item->Product());
}

// --- Restore --------------------------------------------------------------------------------------

bool StoreManager::IsRestorePurchasesImplemented() const {
    return SupportedStoreNames().contains(StoreUtilities::StoreType());
}

void StoreManager::RestorePurchases(
    engine::Delegate<void(const std::shared_ptr<Abstraction::IRestorePurchasesResult>&)> callback) {
    CustomDebug::Log("StoreManager: restore purchases is initiated");
    std::string message;
    // The same conditions as in PurchaseItem, because purchases and restores exclude each other:
    // an open restore changes how ProcessPurchase treats each delivery.
    if (storeController == nullptr || extensionProvider == nullptr) {
        message =
            "StoreManager: cannot start restore purchases operation because native store manager hasn't been "
            "initialized yet.";
    } else if (purchaseItemOperation || restorePurchasesOperation) {
        message = "StoreManager: cannot start restore purchases operation while another is in progress.";
    }
    if (!message.empty()) {
        CustomDebug::Log(message);
        if (callback) {
            callback(std::make_shared<RestorePurchasesResult>(
                Abstraction::RestorePurchasesResultCode::InvalidState, message));
        }
        return;
    }
    // Checked before the operation is opened, so the exception leaves nothing in progress. The
    // callback is not called in this case.
    if (!IsRestorePurchasesImplemented()) {
        throw engine::NotImplementedException(std::string("Restore purchases is not implemented for store ") +
                                              StoreKindName(StoreUtilities::StoreType()) + "!");
    }
    // Opened before the store is asked. ProcessPurchase recognises restored products only by this
    // operation; without it they would be handled as purchases.
    restorePurchasesOperation = RestorePurchasesOperation{std::move(callback), {}};
    switch (StoreUtilities::StoreType()) {
        case StoreKind::GooglePlay:
        case StoreKind::AppleAppStore: {
            std::weak_ptr<StoreManager> weak = weak_from_this();
            // The products arrive through ProcessPurchase; this function only brings the final
            // outcome.
            extensionProvider->RestoreTransactions([weak](bool success) {
                if (auto self = weak.lock()) {
                    self->OnRestoreComplete(success);
                }
            });
            break;
        }
        case StoreKind::Fake:
            RestoreSimulated();
            break;
        default:
            // Reached for the supported stores that have no case above, AmazonAppStore and
            // HuaweiAppGallery. The operation ends at once with Ok and no items.
            OnRestoreComplete(true);
            break;
    }
}

// Imitates a restore for the fake store: after a short wait, the products from the provider's
// saved list go through ProcessPurchase just as real deliveries would.
void StoreManager::RestoreSimulated() {
    // In milliseconds, turned into seconds below: a draw of 450 waits 0.45 seconds.
    const int waitMs = engine::Random::Range(300, 1000);
    std::weak_ptr<StoreManager> weak = weak_from_this();
    General::Scheduler::Instance()->CallMethodWithDelay(
        this, General::Abstraction::IScheduler::Selector([weak] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            for (const auto& item : self->ItemProvider().GetStoreItems()) {
                // An item the store does not list has no product to deliver.
                if (item->Product()) {
                    self->ProcessPurchase(item->Product());
                }
            }
            self->OnRestoreComplete(true);
        }),
        static_cast<float>(waitMs) / 1000.0f, true);
}

void StoreManager::OnRestoreComplete(bool success) {
    CustomDebug::Log(std::string("StoreManager: restore purchases is completed ") + BoolName(success) + ", " +
                     (restorePurchasesOperation ? "RestorePurchasesOperation" : "null"));
    // A completion without an open restore, such as a second report of the same one, is ignored.
    if (!restorePurchasesOperation) {
        return;
    }
    // Taken out before the event and the callback, so that a handler can start a purchase or
    // another restore. Items restored before a failure are still part of the result.
    const auto operation = std::exchange(restorePurchasesOperation, std::nullopt);
    const auto result =
        std::make_shared<RestorePurchasesResult>(success ? Abstraction::RestorePurchasesResultCode::Ok
                                                         : Abstraction::RestorePurchasesResultCode::Failed,
                                                 "", operation->StoreItems);
    restorePurchasesComplete.Invoke(result);
    operation->InvokeCallback(result);
}

// --- Look-ups -------------------------------------------------------------------------------------

std::vector<std::shared_ptr<Abstraction::IStoreItem>> StoreManager::StoreItems() const {
    return {storeItems.begin(), storeItems.end()};
}

bool StoreManager::IsSandboxEnvironment() const {
    return StoreUtilities::IsSandboxEnvironment();
}

std::shared_ptr<StoreItem> StoreManager::FindStoreItem(const std::string& identifier) {
    return std::dynamic_pointer_cast<StoreItem>(GetStoreItem(identifier));
}

// Makes two passes, so an identifier match late in the catalogue wins over a product id match
// early in it. An empty text gives null silently, while an unknown one also logs an error.
std::shared_ptr<Abstraction::IStoreItem> StoreManager::GetStoreItem(const std::string& identifier) {
    if (identifier.empty()) {
        return nullptr;
    }
    for (const auto& item : storeItems) {
        if (item->IsIdentifierEqualsTo(identifier)) {
            return item;
        }
    }
    for (const auto& item : storeItems) {
        if (item->IsProductIdEqualsTo(identifier)) {
            return item;
        }
    }
    CustomDebug::LogError("StoreManager: an item with id '" + identifier + "' is not registered.");
    return nullptr;
}

bool StoreManager::IsStoreItemPurchased(const std::shared_ptr<Abstraction::IStoreItem>& item) {
    if (!item) {
        return false;
    }
    // Non-consumables are judged by the saved flag alone: the item provider writes 1 under the
    // product id, and a missing key reads as 0. This works before the store is open.
    if (item->IsNonConsumable()) {
        return CustomPreferences::GetInt(item->ProductId(), 0) != 0;
    }
    if (item->IsSubscription()) {
        for (const auto& active : GetActiveSubscriptions()) {
            // The comparison also accepts a parent id, so an active item whose parent is the asked
            // product counts as well.
            if (active->IsProductIdEqualsTo(item->ProductId())) {
                return true;
            }
        }
    }
    // Consumables end here: they are used up, so they never count as purchased.
    return false;
}

bool StoreManager::IsStoreItemPurchased(const std::string& identifier) {
    return IsStoreItemPurchased(GetStoreItem(identifier));
}

std::shared_ptr<Abstraction::ISubscriptionRewardManager> StoreManager::SubscriptionRewardManager() {
    // Created on first use and kept, so callers share one reward manager.
    if (!subscriptionRewardManager) {
        subscriptionRewardManager = std::make_shared<Store::SubscriptionRewardManager>(*this);
    }
    return subscriptionRewardManager;
}

// The fake flag answers yes without any subscription. The cast is needed only because
// GetActiveSubscriptions is not declared const; it merely reads the items.
bool StoreManager::HasAnyActiveSubscription() const {
    return isFakeSubscriptionEnabled || !const_cast<StoreManager*>(this)->GetActiveSubscriptions().empty();
}

// Uses the info each item got with its latest report and does not read receipts again. An item
// without info counts as inactive, so the list is empty until the store has opened.
std::vector<std::shared_ptr<Abstraction::IStoreItem>> StoreManager::GetActiveSubscriptions() {
    std::vector<std::shared_ptr<Abstraction::IStoreItem>> active;
    for (const auto& item : storeItems) {
        if (!item->IsSubscription()) {
            continue;
        }
        const auto info = item->SubscriptionInfo();
        if (info && info->IsSubscribed()) {
            active.push_back(item);
        }
    }
    return active;
}

bool StoreManager::IsSubscriptionTrialAvailable(const std::shared_ptr<Abstraction::IStoreItem>& item) {
    if (!item || !item->IsSubscription()) {
        return false;
    }
    // With no sign of an earlier purchase the trial is offered, and that includes the time before
    // the store has opened, when there is no helper yet.
    if (!purchaseHistoryHelper || !purchaseHistoryHelper->WasItemPurchased(*item)) {
        return true;
    }
    // Once bought, the answer is yes only while the current subscription is itself a free trial.
    const auto info = item->SubscriptionInfo();
    return info && info->IsFreeTrial();
}

bool StoreManager::IsSubscriptionTrialAvailable(const std::string& identifier) {
    return IsSubscriptionTrialAvailable(GetStoreItem(identifier));
}

// Follows the rule of OnInitialized: with a parent, the receipt is the parent's. The products come
// from the item, so the result is null until the item has been filled.
std::shared_ptr<Abstraction::ISubscriptionInfo> StoreManager::SubscriptionInfoOf(const StoreItem& item) {
    return GetSubscriptionInfo(item.HasParentProduct() ? item.ParentProduct() : item.Product());
}

// Reads a subscription's state from its receipt. Null stands for no usable state: no product,
// another product type, no receipt, a receipt from a store not listed below, or one that fails to
// parse.
std::shared_ptr<Abstraction::ISubscriptionInfo> StoreManager::GetSubscriptionInfo(
    const std::shared_ptr<Purchasing::Product>& product) {
    if (!product || product->Definition().type != Purchasing::ProductType::Subscription ||
        !product->HasReceipt()) {
        return nullptr;
    }
    // Exceptions are turned off for this parse, so broken text gives a value that is not an object
    // and the check below catches it.
    const engine::Json receipt = engine::Json::parse(product->Receipt(), nullptr, false);
    if (!receipt.is_object() || !receipt.contains("Store") || !receipt.contains("Payload")) {
        CustomDebug::Log("StoreManager: the product receipt does not contain enough information");
        return nullptr;
    }
    // These are the names found inside receipts and are separate from SupportedStoreNames. A
    // receipt whose Store is fake is not among them and yields no info.
    static const std::set<std::string> stores = {"GooglePlay", "AppleAppStore", "AmazonApps", "MacAppStore",
                                                 "AppGallery"};
    if (receipt["Payload"].is_null() || !receipt["Store"].is_string() ||
        !stores.contains(receipt["Store"].get<std::string>())) {
        return nullptr;
    }
    CustomDebug::Log("[StoreManager - GetSubscriptionInfo] " + product->Definition().id +
                     ", receipt : " + ReceiptNote(*product));
    // The id may be a parent's, which GetStoreItem matches as a product id; when several items
    // share that parent, the first in the catalogue is taken.
    const auto item = FindStoreItem(product->Definition().id);
    try {
        auto info =
            Purchasing::SubscriptionReceiptParser::Parse(*product, StoreUtilities::VerifiedDateTime());
        if (!item) {
            return nullptr;
        }
        return std::make_shared<SubscriptionInfoImplementor>(item, std::move(info));
    } catch (const std::exception& error) {
        // The log names the kind of error and not its text, which could quote parts of the
        // receipt.
        engine::Log::Error(std::string("[StoreManager - GetSubscriptionInfo] the receipt of ") +
                           product->Definition().id + " does not read (" +
                           (dynamic_cast<const engine::Exception*>(&error)
                                ? dynamic_cast<const engine::Exception&>(error).KindName()
                                : "error") +
                           ")");
        return nullptr;
    }
}

PurchaseValidator& StoreManager::Validator() {
    // Built when the first purchase is checked and then reused.
    if (!purchaseValidator) {
        purchaseValidator.emplace();
    }
    return *purchaseValidator;
}

// The store type is read on the first call and the choice is kept. The provider holds a reference
// to storeItems, not a copy, so it sees the catalogue as it is at each call, and the vector must
// outlive it.
StoreItemProvider& StoreManager::ItemProvider() {
    if (!storeItemProvider) {
        if (StoreUtilities::StoreType() == StoreKind::Fake) {
            storeItemProvider = std::make_unique<StoreItemEditorProvider>(storeItems);
        } else {
            storeItemProvider = std::make_unique<StoreItemProvider>(storeItems);
        }
    }
    return *storeItemProvider;
}

}  // namespace Modules::Store

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/platform/purchasing/ConfigurationBuilder.h"
#include "engine/platform/purchasing/DesktopStore.h"
#include "engine/platform/purchasing/IStoreListener.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalytics.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseAnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseCompleteHooks.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/NetworkStatus.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/IAdvertisingIdentifier.h"
#include "game/StorePlugin/Runtime/Scripts/IPurchaseHistoryHelper.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseCompleteFunctions.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseItemOperation.h"
#include "game/StorePlugin/Runtime/Scripts/PurchaseValidator.h"
#include "game/StorePlugin/Runtime/Scripts/RestorePurchasesOperation.h"
#include "game/StorePlugin/Runtime/Scripts/StoreAnalyticsHelper.h"
#include "game/StorePlugin/Runtime/Scripts/StoreItemProvider.h"
#include "game/StorePlugin/Runtime/Scripts/StoreKind.h"

namespace Modules::Store {

class StoreItem;
class PurchaseItemResult;

// The one service that sells items for real money through the purchasing module (the desktop
// store), restores purchases and says what the player owns. Start-up order 3, after the store
// settings (2). Main thread only; the store's callbacks arrive through its main-thread dispatch.
//
// A paid purchase is finished at the store only when something accepted it: an item hook, a
// PurchaseComplete function (every one is called), the caller's callback, or the rule that a
// re-delivered subscription is always finished. Otherwise it stays open and is kept in
// PendingPurchases. A hook that throws is logged in every build, the caller's callback is still
// answered, and the transaction stays open; nothing is thrown back into the store.
class StoreManager final : public General::Abstraction::IStoreManager,
                           public General::Abstraction::IPurchaseCompleteHooks,
                           public General::Abstraction::IInitializableService,
                           public std::enable_shared_from_this<StoreManager> {
public:
    static constexpr const char* UnprocessedPurchasePlacementKey = "unprocessedPurchasePlacement";
    static constexpr const char* PlacementKey = "placement";

    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            3, General::Ioc::TypeOf<General::Abstraction::IStoreManager>());
    }

    // The store name products are registered under for each store kind.
    static const std::map<StoreKind, std::string>& SupportedStoreNames();

    StoreManager();
    ~StoreManager() override;

    // --- IStoreManager ---------------------------------------------------------------------------
    engine::Event<const std::shared_ptr<General::Abstraction::IStoreItem>&>& ItemDataReceived() override {
        return itemDataReceived;
    }
    // Told of every completed purchase; its handlers do not answer (see PurchaseCompleteHooks).
    engine::Event<const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&>& PurchaseComplete()
        override {
        return purchaseComplete;
    }
    engine::Event<const std::shared_ptr<General::Abstraction::IRestorePurchasesResult>&>&
    RestorePurchasesComplete() override {
        return restorePurchasesComplete;
    }
    std::vector<std::shared_ptr<General::Abstraction::IPurchaseItemResult>> PendingPurchases()
        const override {
        return pendingPurchases;
    }
    void PurchaseItem(const std::shared_ptr<General::Abstraction::IStoreItem>& item,
                      PurchaseCallback callback, const std::string& placement,
                      PreNativeCallback preNativeCallback) override;
    void PurchaseItem(const std::string& identifier, PurchaseCallback callback, const std::string& placement,
                      PreNativeCallback preNativeCallback) override;
    bool IsRestorePurchasesImplemented() const override;
    void RestorePurchases(
        engine::Delegate<void(const std::shared_ptr<General::Abstraction::IRestorePurchasesResult>&)>
            callback) override;
    std::vector<std::shared_ptr<General::Abstraction::IStoreItem>> StoreItems() const override;
    bool IsSandboxEnvironment() const override;
    std::shared_ptr<General::Abstraction::IStoreItem> GetStoreItem(const std::string& identifier) override;
    bool IsStoreItemPurchased(const std::shared_ptr<General::Abstraction::IStoreItem>& item) override;
    bool IsStoreItemPurchased(const std::string& identifier) override;
    std::shared_ptr<General::Abstraction::ISubscriptionRewardManager> SubscriptionRewardManager() override;
    bool IsFakeSubscriptionEnabled() const override { return isFakeSubscriptionEnabled; }
    void SetIsFakeSubscriptionEnabled(bool value) override { isFakeSubscriptionEnabled = value; }
    bool HasAnyActiveSubscription() const override;
    std::vector<std::shared_ptr<General::Abstraction::IStoreItem>> GetActiveSubscriptions() override;
    bool IsSubscriptionTrialAvailable(const std::shared_ptr<General::Abstraction::IStoreItem>& item) override;
    bool IsSubscriptionTrialAvailable(const std::string& identifier) override;
    void ConfirmPendingPurchase(
        const std::shared_ptr<General::Abstraction::IPurchaseItemResult>& result) override;
    bool IsInitialized() const override { return isInitialized; }

    // Functions that answer whether they granted a purchase: the PurchaseComplete functions whose
    // answers decide, with the item hooks and the caller's callback, whether it is finished.
    PurchaseCompleteFunctions& PurchaseCompleteHooks() { return purchaseCompleteFunctions; }

    // --- IPurchaseCompleteHooks: the same functions, for callers that see only the abstraction ----
    void AddPurchaseCompleteHook(Hook hook) override { purchaseCompleteFunctions.Add(std::move(hook)); }
    bool RemovePurchaseCompleteHook(const Hook& hook) override {
        return purchaseCompleteFunctions.Remove(hook);
    }

    // --- IInitializableService -------------------------------------------------------------------
    void InitializeService(
        General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, General::Abstraction::InitializationStatus)>
            onErrorCallback) override;
    // The error text, or empty when the catalogue was handed over (or the manager waits for the
    // network).
    std::string Initialize(std::shared_ptr<General::Abstraction::IStoreSettings> settings,
                           std::shared_ptr<General::Utilities::IAdvertisingIdentifier> advertisingIdentifier,
                           std::shared_ptr<General::Abstraction::IServerTimeChecker> serverTimeChecker,
                           std::shared_ptr<General::Abstraction::IPurchaseAnalytics> purchaseAnalytics,
                           std::shared_ptr<General::Abstraction::IPurchaseAnalyticsParameters> parameters);

    // --- The store's listener ---------------------------------------------------------------------
    void OnInitialized(engine::purchasing::IStoreController& controller,
                       engine::purchasing::IGooglePlayStoreExtensions& extensions);
    void OnInitializeFailed(engine::purchasing::InitializationFailureReason reason,
                            const std::optional<std::string>& message);
    engine::purchasing::PurchaseProcessingResult ProcessPurchase(
        const std::shared_ptr<engine::purchasing::Product>& product);
    void OnPurchaseFailed(const std::shared_ptr<engine::purchasing::Product>& product,
                          engine::purchasing::PurchaseFailureReason reason);
    // Called by the store (any thread) when a purchase became deferred.
    void OnDeferredPurchaseCallback(const std::shared_ptr<engine::purchasing::Product>& product);

    const std::shared_ptr<StoreAnalyticsHelper>& AnalyticsHelper() const { return storeAnalyticsHelper; }
    bool IsWaitingForNetwork() const { return waitingForNetwork; }

private:
    void StartStore();
    void OnNetworkStatusChanged(Modules::Networking::NetworkStatus status);
    void WaitForNetwork();
    std::shared_ptr<StoreItem> FindStoreItem(const std::string& productIdOrId);
    std::shared_ptr<General::Abstraction::ISubscriptionInfo> GetSubscriptionInfo(
        const std::shared_ptr<engine::purchasing::Product>& product);
    std::shared_ptr<General::Abstraction::ISubscriptionInfo> SubscriptionInfoOf(const StoreItem& item);
    engine::purchasing::PurchaseProcessingResult CompletePurchaseOperation(
        const std::shared_ptr<engine::purchasing::Product>& product,
        const std::shared_ptr<PurchaseItemResult>& result);
    void FailOperation(const std::shared_ptr<StoreItem>& item,
                       const std::shared_ptr<engine::purchasing::Product>& product,
                       engine::purchasing::PurchaseFailureReason reason);
    void OnRestoreComplete(bool success);
    void RestoreSimulated();
    PurchaseValidator& Validator();
    StoreItemProvider& ItemProvider();
    static bool IsGooglePlay();

    engine::Event<const std::shared_ptr<General::Abstraction::IStoreItem>&> itemDataReceived;
    engine::Event<const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&> purchaseComplete;
    engine::Event<const std::shared_ptr<General::Abstraction::IRestorePurchasesResult>&>
        restorePurchasesComplete;
    PurchaseCompleteFunctions purchaseCompleteFunctions;

    bool isInitialized = false;
    bool isFakeSubscriptionEnabled = false;
    bool waitingForNetwork = false;
    std::optional<PurchaseItemOperation> purchaseItemOperation;
    std::optional<RestorePurchasesOperation> restorePurchasesOperation;
    std::vector<std::shared_ptr<StoreItem>> storeItems;
    std::vector<std::shared_ptr<General::Abstraction::IPurchaseItemResult>> pendingPurchases;
    engine::purchasing::IStoreController* storeController = nullptr;
    engine::purchasing::IGooglePlayStoreExtensions* extensionProvider = nullptr;
    std::shared_ptr<engine::purchasing::DesktopStore> module;
    std::shared_ptr<General::Abstraction::IStoreSettings> storeSettings;
    std::shared_ptr<StoreAnalyticsHelper> storeAnalyticsHelper;
    std::optional<PurchaseValidator> purchaseValidator;
    std::shared_ptr<IPurchaseHistoryHelper> purchaseHistoryHelper;
    engine::purchasing::ConfigurationBuilder configurationBuilder;
    std::unique_ptr<StoreItemProvider> storeItemProvider;
    std::shared_ptr<General::Abstraction::ISubscriptionRewardManager> subscriptionRewardManager;
    std::shared_ptr<engine::purchasing::IStoreListener> listener;
    engine::ThreadSafeEvent<Modules::Networking::NetworkStatus>::Handler networkHandler;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Modules::Store

ENGINE_REGISTER_TYPE(Modules::Store::StoreManager, "Modules.Store", "StoreManager",
                     Modules::General::Abstraction::IStoreManager,
                     Modules::General::Abstraction::IPurchaseCompleteHooks,
                     Modules::General::Abstraction::IInitializableService);

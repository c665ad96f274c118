#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Modules::General::Abstraction {
class IStoreManager;
class IPurchaseItemResult;
class IRestorePurchasesResult;
}  // namespace Modules::General::Abstraction
namespace Game::BusinessLogic::Descriptions {
class PurchasesConfig;
}

namespace Game::Purchases {

// The game's side of in-app purchases: starts purchases and restores (with the loader or the
// no-internet popup), formats prices, and turns every completed purchase into its configured
// rewards. One instance, made by the service hub; main thread only. Progress goes to the platform
// log in every build.
//
// Without a store manager (none registered, or one that failed to start) the store reads as not
// initialised: a purchase calls back false and a restore ends, each logged. A delivered transaction
// whose id the player file records as granted is accepted without granting it again.
class PurchasesService {
public:
    static constexpr float PollSeconds = 0.5f;
    static constexpr float PendingDelaySeconds = 5.0f;

    PurchasesService() = default;
    ~PurchasesService();
    PurchasesService(const PurchasesService&) = delete;
    PurchasesService& operator=(const PurchasesService&) = delete;

    engine::Event<>& OnPurchasesInitialized() { return onPurchasesInitialized; }
    engine::Event<>& OnPurchasesPreInitialized() { return onPurchasesPreInitialized; }

    // Hooks OnPurchaseComplete to the store manager's PurchaseComplete (before the store starts).
    void SubscribeToPurchaseEvents(
        const std::shared_ptr<Modules::General::Abstraction::IStoreManager>& manager);
    // Starts the wait routine once; a second call does nothing.
    void Initialize();
    // Unhooks from the store manager and cancels the wait routine (quit).
    void Drop();

    bool IsInitialized() const;
    std::shared_ptr<Modules::General::Abstraction::IStoreManager> StoreManager() const;
    std::shared_ptr<BusinessLogic::Descriptions::PurchasesConfig> PurchasesConfig() const;
    std::string SubscriptionId() const;
    std::string GooglePlayStoreSubscriptionLink() const;
    bool IsNoAdsBought() const;
    std::string GetPrice(const std::string& itemId) const;

    void PurchaseItem(const std::string& itemId, engine::Delegate<void(bool)> callback,
                      const std::string& placement);
    void RestorePurchases();

    // True accepts the purchase; false leaves it pending.
    bool OnPurchaseComplete(
        const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>& result);
    void CheckPendingItems();
    void OnRestorePurchasesComplete(
        const std::shared_ptr<Modules::General::Abstraction::IRestorePurchasesResult>& result);
    // True when the rewards are granted now or were granted before (a non-consumable); false when
    // nothing could be granted (no rewards configured, a reward that cannot be granted, no player data).
    bool GivePurchasedItem(const std::string& itemId, bool isConsumable, bool isSubscription);

    bool IsWaitRunning() const { return waitForInitFuture != nullptr && !waitForInitFuture->isDone(); }

private:
    void OnStorePurchaseComplete(
        const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>& result);
    bool GrantTransaction(const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>& result);
    void ShowPopup(bool loader) const;
    void HideLoader() const;

    engine::Event<> onPurchasesInitialized;
    engine::Event<> onPurchasesPreInitialized;
    mutable std::shared_ptr<Modules::General::Abstraction::IStoreManager> storeManager;
    std::shared_ptr<Modules::General::Abstraction::IStoreManager> subscribedManager;
    bool isInitialized = false;
    Basement::ZuvekFramework::Futures::IFuturePtr waitForInitFuture;
};

}  // namespace Game::Purchases

ENGINE_REGISTER_TYPE(Game::Purchases::PurchasesService, "Game.Purchases", "PurchasesService");

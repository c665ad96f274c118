#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Modules::General::Abstraction {
class IPurchaseCompleteHooks;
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
//
// The store hears the service's answer through the answering hook of a store manager that has one
// (IPurchaseCompleteHooks); otherwise the service hooks the void PurchaseComplete event, and the
// purchase callback's answer is the only one the store gets. Either way the callback answers (and
// tells its caller) whether the purchase was granted, never merely that the store succeeded.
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

    // Hooks OnPurchaseComplete to the store manager (before the store starts): its answering hook
    // when it has one, else its PurchaseComplete event.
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
    bool AnswerPurchaseComplete(
        const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>& result);
    // The answer given for this result, false when none was given (or the grant threw).
    bool AnswerFor(const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>& result) const;
    void Unsubscribe();
    bool GrantTransaction(const std::shared_ptr<Modules::General::Abstraction::IPurchaseItemResult>& result);
    void ShowPopup(bool loader) const;
    void HideLoader() const;

    engine::Event<> onPurchasesInitialized;
    engine::Event<> onPurchasesPreInitialized;
    mutable std::shared_ptr<Modules::General::Abstraction::IStoreManager> storeManager;
    std::shared_ptr<Modules::General::Abstraction::IStoreManager> subscribedManager;
    // Set when subscribedManager has the answering hook and the service's hook is in it.
    std::shared_ptr<Modules::General::Abstraction::IPurchaseCompleteHooks> subscribedHooks;
    // The last result handed to the service and its answer, for the purchase callback that follows.
    std::weak_ptr<Modules::General::Abstraction::IPurchaseItemResult> answeredResult;
    bool lastAnswer = false;
    bool isInitialized = false;
    Basement::ZuvekFramework::Futures::IFuturePtr waitForInitFuture;
};

}  // namespace Game::Purchases

ENGINE_REGISTER_TYPE(Game::Purchases::PurchasesService, "Game.Purchases", "PurchasesService");

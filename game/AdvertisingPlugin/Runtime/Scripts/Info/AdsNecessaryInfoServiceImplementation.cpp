/*
 * Answers questions about purchases and the player's level by asking the store and statistics
 * managers, and turns their events into events of its own. The questions go through StoreManager()
 * or StatisticsManager(), whose first success also attaches the handlers, so relaying starts only
 * after such a read. The handlers pass on that something changed, and the destructor detaches
 * them.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Info/AdsNecessaryInfoServiceImplementation.h"

#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStatisticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace Modules::Advertising {

namespace {

namespace A = General::Abstraction;
using Self = AdsNecessaryInfoServiceImplementation;
using PurchaseHandler = engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>::Handler;
using RestoreHandler = engine::Event<const std::shared_ptr<A::IRestorePurchasesResult>&>::Handler;
using LevelHandler = engine::Event<int>::Handler;

}  // namespace

AdsNecessaryInfoServiceImplementation::AdsNecessaryInfoServiceImplementation(std::string identifier)
    : noAdsIdentifier(std::move(identifier)) {}

// A set pointer means that the handlers were attached, a null one that there is nothing to detach.
// The shared pointers keep both managers alive up to here, and without this step their events
// would still refer to a destroyed object.
AdsNecessaryInfoServiceImplementation::~AdsNecessaryInfoServiceImplementation() {
    if (storeManager) {
        storeManager->RestorePurchasesComplete() -= RestoreHandler(this, &Self::OnRestorePurchasesComplete);
        storeManager->PurchaseComplete() -= PurchaseHandler(this, &Self::OnPurchaseComplete);
    }
    if (statisticsManager) {
        statisticsManager->OnCurrentLevelChanged() -= LevelHandler(this, &Self::OnCurrentLevelChanged);
    }
}

std::shared_ptr<A::IStoreManager> AdsNecessaryInfoServiceImplementation::StoreManager() const {
    // Lookup and subscription share this guard, so a manager once kept is not subscribed to a
    // second time by later reads.
    if (!storeManager) {
        storeManager = General::Services::GetService<A::IStoreManager>();
        if (storeManager) {
            // The handlers need a non-const object, although the lookup runs inside const reads.
            auto* self = const_cast<Self*>(this);
            storeManager->RestorePurchasesComplete() +=
                RestoreHandler(self, &Self::OnRestorePurchasesComplete);
            storeManager->PurchaseComplete() += PurchaseHandler(self, &Self::OnPurchaseComplete);
        }
    }
    return storeManager;
}

std::shared_ptr<A::IStatisticsManager> AdsNecessaryInfoServiceImplementation::StatisticsManager() const {
    if (!statisticsManager) {
        statisticsManager = General::Services::GetService<A::IStatisticsManager>();
        if (statisticsManager) {
            auto* self = const_cast<Self*>(this);
            statisticsManager->OnCurrentLevelChanged() += LevelHandler(self, &Self::OnCurrentLevelChanged);
        }
    }
    return statisticsManager;
}

bool AdsNecessaryInfoServiceImplementation::IsSubscriptionActive() const {
    const auto store = StoreManager();
    return store && store->HasAnyActiveSubscription();
}

bool AdsNecessaryInfoServiceImplementation::IsNoAdsActive() const {
    const auto store = StoreManager();
    return store && store->IsStoreItemPurchased(noAdsIdentifier);
}

int AdsNecessaryInfoServiceImplementation::CurrentPlayerLevel() const {
    const auto statistics = StatisticsManager();
    // With no statistics manager the level is -1, which lies below a minimum level of 0 or more.
    return statistics ? statistics->CurrentLevelNumber() : -1;
}

// Only relays the news: the purchase is left for its own handlers to take.
void AdsNecessaryInfoServiceImplementation::OnPurchaseComplete(
    const std::shared_ptr<A::IPurchaseItemResult>&) {
    // The result is not looked at, so this fires whatever the outcome. The event has no arguments,
    // so listeners have to ask IsSubscriptionActive() or IsNoAdsActive() again.
    onPurchasesListUpdate.Invoke();
}

void AdsNecessaryInfoServiceImplementation::OnRestorePurchasesComplete(
    const std::shared_ptr<A::IRestorePurchasesResult>&) {
    // Shares its event with single purchases, so listeners cannot tell the two apart.
    onPurchasesListUpdate.Invoke();
}

void AdsNecessaryInfoServiceImplementation::OnCurrentLevelChanged(int) {
    // The level that came with the event is ignored and read back from the manager, so listeners
    // get the same number that CurrentPlayerLevel() answers at this moment.
    onPlayerLevelUpdate.Invoke(CurrentPlayerLevel());
}

}  // namespace Modules::Advertising

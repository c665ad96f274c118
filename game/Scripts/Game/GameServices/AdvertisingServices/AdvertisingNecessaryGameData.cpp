/*
 * Answers the ad side's questions by looking up the subscription, no-ads and context services on
 * every call, so an answer follows what is registered at that moment and falls back to false or 0.
 * InitListeners hooks two handlers to the store manager, and both raise the same purchases event.
 * The kept store manager pointer also marks that the hooks are in place, which the destructor
 * relies on to remove them.
 */
#include "game/Scripts/Game/GameServices/AdvertisingServices/AdvertisingNecessaryGameData.h"

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Purchases/INoAdsPurchase.h"

namespace Game::GameServices::AdvertisingServices {

namespace {

using Modules::General::Services;
namespace A = Modules::General::Abstraction;

using PurchaseHandler = engine::Event<const std::shared_ptr<A::IPurchaseItemResult>&>::Handler;
using RestoreHandler = engine::Event<const std::shared_ptr<A::IRestorePurchasesResult>&>::Handler;

}  // namespace

AdvertisingNecessaryGameData::~AdvertisingNecessaryGameData() {
    // Set only once both handlers are added, or on the way to it, so a null here means there is
    // nothing to remove. Left in place, the handlers would point to a destroyed object.
    if (storeManager) {
        storeManager->PurchaseComplete() -= PurchaseHandler(this, &AdvertisingNecessaryGameData::OnPurchase);
        storeManager->RestorePurchasesComplete() -=
            RestoreHandler(this, &AdvertisingNecessaryGameData::OnRestore);
    }
}

bool AdvertisingNecessaryGameData::IsSubscriptionActive() const {
    auto subscriptions = Services::GetService<SubscriptionServices::SubscriptionService>();
    return subscriptions && subscriptions->IsSubscriptionActive();
}

bool AdvertisingNecessaryGameData::IsNoAdsActive() const {
    const auto purchases = Services::GetService<Purchases::INoAdsPurchase>();
    return purchases && purchases->IsNoAdsBought();
}

int AdvertisingNecessaryGameData::CurrentPlayerLevel() const {
    auto context = Services::GetService<BusinessLogic::Base::IContextService>();
    auto level =
        context ? context->GetChild<BusinessLogic::Models::CurrentLevel>("Player", "CurrentLevel") : nullptr;
    // The index is passed on as stored, so 0 can mean index 0 as well as a missing context or
    // model.
    return level ? level->CurrentLevelIndex() : 0;
}

void AdvertisingNecessaryGameData::InitListeners() {
    // A second call must not add the handlers again, or one purchase would raise the event twice.
    if (storeManager) {
        return;
    }
    storeManager = Services::GetService<A::IStoreManager>();
    // The pointer stays null here, so a later call can try again.
    if (!storeManager) {
        return;
    }
    storeManager->RestorePurchasesComplete() +=
        RestoreHandler(this, &AdvertisingNecessaryGameData::OnRestore);
    storeManager->PurchaseComplete() += PurchaseHandler(this, &AdvertisingNecessaryGameData::OnPurchase);
}

void AdvertisingNecessaryGameData::OnPurchase(const std::shared_ptr<A::IPurchaseItemResult>&) {
    onPurchasesListUpdate.Invoke();
}

void AdvertisingNecessaryGameData::OnRestore(const std::shared_ptr<A::IRestorePurchasesResult>&) {
    onPurchasesListUpdate.Invoke();
}

}  // namespace Game::GameServices::AdvertisingServices

/*
 * Turns store results into player rewards and drives purchases, restores and price texts for the
 * UI. A result reaches AnswerPurchaseComplete through the hook or event, passes OnPurchaseComplete
 * and GrantTransaction, and ends in GivePurchasedItem, which changes the player models and
 * services. Purchases left pending take the GrantTransaction route later from the wait routine,
 * while restored items go straight to GivePurchasedItem. The answer is kept beside its result, so
 * the purchase callback that follows can report it. SubscribeToPurchaseEvents should come before
 * the store delivers results, and Initialize starts the polling that leads to the pending check.
 */
#include "game/Scripts/Purchases/PurchasesService.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/platform/system/Device.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseCompleteHooks.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseItemResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IRestorePurchasesResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/NoAdsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"

namespace Game::Purchases {

namespace {

namespace Abstraction = Modules::General::Abstraction;
using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using BusinessLogic::Base::Entities;

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

void Say(const std::string& line) {
    engine::Log::Info(line);
}

// Gives the log a readable state; a value outside the listed enumerators falls through to
// "Unknown".
const char* StateName(Abstraction::PurchaseTransactionState state) {
    switch (state) {
        case Abstraction::PurchaseTransactionState::Failed:
            return "Failed";
        case Abstraction::PurchaseTransactionState::Purchased:
            return "Purchased";
        case Abstraction::PurchaseTransactionState::RePurchased:
            return "RePurchased";
        case Abstraction::PurchaseTransactionState::Restored:
            return "Restored";
        case Abstraction::PurchaseTransactionState::DeferredPrePurchased:
            return "DeferredPrePurchased";
    }
    return "Unknown";
}

// Looks the context up afresh on each call and may return null, which PlayerDataReady and
// IsNoAdsBought both handle.
std::shared_ptr<BusinessLogic::Base::IContextService> Context() {
    return Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
}

// The player data is ready for grants once the application start has prepared its collections.
bool PlayerDataReady(const std::shared_ptr<BusinessLogic::Base::IContextService>& context) {
    // A missing context counts as not ready, so callers may use the context without a null check
    // once this function has returned true.
    if (!context) {
        return false;
    }
    const auto player = std::dynamic_pointer_cast<BusinessLogic::Base::PlayerContextService>(context);
    // A context that is not a PlayerContextService has no collections flag to ask, so it counts as
    // ready.
    return !player || player->CollectionsInitialized();
}

// Writes the grant to the player file now and waits for it (before the store finishes the
// transaction), so that a kill after this point finds the grant and its transaction id saved.
void SaveNow(const std::shared_ptr<BusinessLogic::Base::IContextService>& context) {
    const auto player = std::dynamic_pointer_cast<BusinessLogic::Base::PlayerContextService>(context);
    // With another kind of context, or no save manager, nothing is written here and the grant
    // stays in the models. DrainSaves comes after CustomUpdate because it waits for the write that
    // CustomUpdate starts.
    if (player && player->SaveManager() != nullptr) {
        player->SaveManager()->CustomUpdate();
        player->DrainSaves();
    }
}

}  // namespace

// The store hook and the wait routine both hold a plain pointer to this object, so they must be
// released before it goes away.
PurchasesService::~PurchasesService() {
    Drop();
}

// A null manager, or the one already subscribed, changes nothing, so a repeated call cannot hook
// the service twice. A different manager replaces the old one, which is unhooked first.
void PurchasesService::SubscribeToPurchaseEvents(const std::shared_ptr<Abstraction::IStoreManager>& manager) {
    if (!manager || manager == subscribedManager) {
        return;
    }
    Unsubscribe();
    subscribedManager = manager;
    // StoreManager() returns this manager from now on instead of asking the service locator.
    storeManager = manager;
    // Exactly one of the two routes is hooked. Using both would run the grant twice for a single
    // result.
    subscribedHooks = std::dynamic_pointer_cast<Abstraction::IPurchaseCompleteHooks>(manager);
    if (subscribedHooks) {
        subscribedHooks->AddPurchaseCompleteHook(
            Abstraction::IPurchaseCompleteHooks::Hook(this, &PurchasesService::AnswerPurchaseComplete));
    } else {
        manager->PurchaseComplete().Add(this, &PurchasesService::OnStorePurchaseComplete);
    }
}

// Takes out whichever route SubscribeToPurchaseEvents hooked, and does nothing when there is none.
// The delegate is built from the same object and method as at subscription, so that it matches the
// stored one. storeManager is left set, so price and status queries still reach the store
// afterwards.
void PurchasesService::Unsubscribe() {
    if (subscribedHooks) {
        subscribedHooks->RemovePurchaseCompleteHook(
            Abstraction::IPurchaseCompleteHooks::Hook(this, &PurchasesService::AnswerPurchaseComplete));
        subscribedHooks.reset();
    } else if (subscribedManager) {
        subscribedManager->PurchaseComplete().Remove(this, &PurchasesService::OnStorePurchaseComplete);
    }
    subscribedManager.reset();
}

void PurchasesService::Initialize() {
    // The isInitialized field means that the wait routine was started, whereas IsInitialized()
    // asks whether the store is ready. Drop does not reset the field, so Initialize starts nothing
    // after a Drop.
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    waitForInitFuture = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        // There is no time limit: without a ready store the loop keeps polling until Drop cancels
        // it. A store that gets ready 1.2 s after the start is noticed at the check at about 1.5
        // s, and the pending items follow at about 6.5 s.
        while (!IsInitialized()) {
            co_yield std::make_shared<Basement::ZuvekFramework::AppEngine::WaitFuture>(PollSeconds)->Run();
        }
        // Listeners of this event run before pending purchases are granted; listeners of
        // onPurchasesInitialized run after the grants and the subscription check.
        onPurchasesPreInitialized.Invoke();
        co_yield std::make_shared<Basement::ZuvekFramework::AppEngine::WaitFuture>(PendingDelaySeconds)
            ->Run();
        CheckPendingItems();
        // This comes after CheckPendingItems because a pending item may itself grant a
        // subscription through Subscribe().
        if (const auto subscription = GameServices::GameServicesHub::SubscriptionService()) {
            if (!subscription->IsSubscriptionActive()) {
                subscription->UnSubscribe();
            }
        }
        onPurchasesInitialized.Invoke();
    });
    // The future is kept in a member so that Drop can cancel it and IsWaitRunning can query it.
    waitForInitFuture->Run();
}

// May run more than once, as on quit and again from the destructor, since both steps skip what is
// already released.
void PurchasesService::Drop() {
    Unsubscribe();
    if (waitForInitFuture) {
        waitForInitFuture->Cancel();
        waitForInitFuture.reset();
    }
}

std::shared_ptr<Abstraction::IStoreManager> PurchasesService::StoreManager() const {
    // A lookup that finds nothing is not remembered, so a manager registered later is picked up by
    // the next call, including the next poll of the wait routine.
    if (!storeManager) {
        storeManager = Modules::General::Services::GetService<Abstraction::IStoreManager>();
    }
    return storeManager;
}

bool PurchasesService::IsInitialized() const {
    const auto manager = StoreManager();
    return manager && manager->IsInitialized();
}

std::shared_ptr<BusinessLogic::Descriptions::PurchasesConfig> PurchasesService::PurchasesConfig() const {
    const auto configs = GameServices::GameServicesHub::ConfigsService();
    return configs ? configs->PurchasesConfig() : nullptr;
}

// Uses the first active subscription and ignores further ones. The result is empty without a
// manager, without active subscriptions, or when the first entry is null.
std::string PurchasesService::SubscriptionId() const {
    const auto manager = StoreManager();
    if (!manager) {
        return std::string();
    }
    const auto active = manager->GetActiveSubscriptions();
    if (active.empty() || !active.front()) {
        return std::string();
    }
    return active.front()->ProductId();
}

std::string PurchasesService::GooglePlayStoreSubscriptionLink() const {
    const std::string id = SubscriptionId();
    const auto config = PurchasesConfig();
    if (id.empty() || !config) {
        return std::string();
    }
    // The configured text is a format string that receives the product id as its argument 0.
    return engine::Format(config->SettingsAndroidSubscriptionsLink(), id);
}

bool PurchasesService::IsNoAdsBought() const {
    const auto context = Context();
    const auto noAds =
        context ? context->GetChild<BusinessLogic::Models::NoAdsModel>(Entities::NoAds) : nullptr;
    // A missing context or model reads as not bought.
    return noAds && noAds->IsBought();
}

// An unknown item or a missing store gives a bare "$". An item whose status is Actual shows the
// store's localized price, and one with another status shows "$" followed by its tier price.
std::string PurchasesService::GetPrice(const std::string& itemId) const {
    const auto manager = StoreManager();
    const auto item = manager ? manager->GetStoreItem(itemId) : nullptr;
    if (!item) {
        return "$";
    }
    if (item->Status() == Abstraction::StoreItemStatus::Actual) {
        std::string price = item->LocalizedPrice();
        if (price.find("RUB") == std::string::npos) {
            return price;
        }
        // The search resumes at the place of the cut, so repeated codes are removed too. "99 RUB"
        // becomes "99 ", and the return below appends the rouble sign with a space on both sides.
        for (std::size_t at = price.find("RUB"); at != std::string::npos; at = price.find("RUB", at)) {
            price.erase(at, 3);
        }
        return price + " \u20bd ";
    }
    return "$" + engine::NumberText::Format(item->TierPrice());
}

// True shows the loader, false the no-internet popup. Without a UI service or popup manager
// nothing is shown, and the purchase or restore carries on regardless.
void PurchasesService::ShowPopup(bool loader) const {
    const auto ui = GameServices::GameServicesHub::UiService();
    const auto popups = ui ? ui->PopupManager() : nullptr;
    if (popups) {
        popups->Show(
            loader ? Ui::UiManager::WindowType::LoaderPopup : Ui::UiManager::WindowType::NoInternetPopup,
            Ui::UiManager::WindowType::None, 0.0f);
    }
}

// Hides the loader alone, so a no-internet popup stays open.
void PurchasesService::HideLoader() const {
    const auto ui = GameServices::GameServicesHub::UiService();
    const auto popups = ui ? ui->PopupManager() : nullptr;
    if (popups) {
        popups->Hide(Ui::UiManager::WindowType::LoaderPopup);
    }
}

void PurchasesService::PurchaseItem(const std::string& itemId, engine::Delegate<void(bool)> callback,
                                    const std::string& placement) {
    // The network is checked before the store, so an offline player sees the no-internet popup
    // even when the store is not ready either.
    if (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) {
        ShowPopup(false);
        return;
    }
    const auto manager = StoreManager();
    if (!manager || !manager->IsInitialized()) {
        engine::Log::Error("PURCHASE OF ITEM WITH ID " + itemId + " REFUSED: THE STORE IS NOT INITIALIZED");
        if (callback) {
            callback(false);
        }
        return;
    }
    // The loader goes up before the store is called, because the callback hides it and might run
    // before PurchaseItem returns.
    ShowPopup(true);
    const auto item = manager->GetStoreItem(itemId);
    manager->PurchaseItem(
        item,
        Abstraction::IStoreManager::PurchaseCallback(
            [this, callback](const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) {
                HideLoader();
                // The store delivered the result to the service just before: answer its grant.
                const bool granted = result && result->IsSucceeded() && AnswerFor(result);
                if (callback) {
                    callback(granted);
                }
                // The store and the caller get the same value, so a purchase that succeeded in the
                // store but was not granted is reported as false to both.
                return granted;
            }),
        placement, Abstraction::IStoreManager::PreNativeCallback());
}

// Makes the same checks in the same order as PurchaseItem but has no caller to answer: the outcome
// arrives in OnRestorePurchasesComplete, which also takes the loader down.
void PurchasesService::RestorePurchases() {
    Say("Attempt to restore purchases");
    if (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) {
        ShowPopup(false);
        return;
    }
    const auto manager = StoreManager();
    if (!manager || !manager->IsInitialized()) {
        engine::Log::Error("RESTORE PURCHASES REFUSED: THE STORE IS NOT INITIALIZED");
        return;
    }
    ShowPopup(true);
    manager->RestorePurchases(
        engine::Delegate<void(const std::shared_ptr<Abstraction::IRestorePurchasesResult>&)>(
            this, &PurchasesService::OnRestorePurchasesComplete));
}

// The event cannot return a value, so the answer is dropped here and read back later through
// AnswerFor.
void PurchasesService::OnStorePurchaseComplete(
    const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) {
    AnswerPurchaseComplete(result);
}

bool PurchasesService::AnswerPurchaseComplete(
    const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) {
    answeredResult = result;
    // Cleared before the grant: if OnPurchaseComplete throws, the assignment below never happens,
    // and a true left from an earlier purchase would otherwise pass as the answer for this result.
    lastAnswer = false;
    lastAnswer = OnPurchaseComplete(result);
    return lastAnswer;
}

bool PurchasesService::AnswerFor(const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) const {
    // Compares object identity, not transaction ids. After result A and then result B are
    // delivered, AnswerFor(A) is false whatever A's answer was. An expired weak pointer locks to
    // null and cannot match, because result is checked first.
    return result && answeredResult.lock() == result && lastAnswer;
}

bool PurchasesService::OnPurchaseComplete(const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) {
    if (!result) {
        return false;
    }
    const auto item = result->StoreItem();
    // The item may be absent on a failed result, so the log line uses an empty id instead of
    // reading through null.
    const std::string identifier = item ? item->Identifier() : std::string();
    Say("Purchase item with id " + identifier + " is complete with result status " +
        BoolText(result->IsSucceeded()));
    if (!result->IsSucceeded() || !item) {
        return false;
    }
    return GrantTransaction(result);
}

// Expects a result with a store item, which both callers check. The order is fixed: player data
// ready, id not yet granted, rewards given, id recorded, file saved.
bool PurchasesService::GrantTransaction(const std::shared_ptr<Abstraction::IPurchaseItemResult>& result) {
    const auto item = result->StoreItem();
    const auto context = Context();
    if (!PlayerDataReady(context)) {
        engine::Log::Error("PURCHASE OF ITEM WITH ID " + item->Identifier() +
                           " LEFT PENDING: THE PLAYER DATA IS NOT READY");
        return false;
    }
    const auto purchases = context->GetChild<BusinessLogic::Models::PurchasesModel>(Entities::Purchases);
    const std::string transactionId = result->TransactionId();
    // Answering true for a known id lets the store finish a transaction that it delivers again. A
    // result without an id cannot be recognised and goes on to GivePurchasedItem.
    if (!transactionId.empty() && purchases->IsTransactionGranted(transactionId)) {
        Say("TRANSACTION " + transactionId + " OF ITEM WITH ID " + item->Identifier() +
            " WAS ALREADY GRANTED");
        return true;
    }
    // The id is not recorded on refusal, so a later delivery of the same transaction is tried
    // again.
    if (!GivePurchasedItem(item->Identifier(), item->IsConsumable(), item->IsSubscription())) {
        return false;
    }
    // Recorded before SaveNow so that the rewards and the id go into the same save. An id saved
    // separately could leave rewards on file that a repeated delivery would grant once more.
    if (!transactionId.empty()) {
        purchases->SetTransactionGranted(transactionId);
    }
    SaveNow(context);
    return true;
}

void PurchasesService::CheckPendingItems() {
    Say("Check Pending Items");
    const auto manager = StoreManager();
    if (!manager) {
        return;
    }
    for (const auto& pending : manager->PendingPurchases()) {
        if (!pending) {
            continue;
        }
        Say(std::string("Pending purchase item state = ") + StateName(pending->TransactionState()));
        // Failed, deferred, restored and repurchased entries are passed over and not confirmed.
        if (pending->TransactionState() != Abstraction::PurchaseTransactionState::Purchased ||
            !pending->StoreItem()) {
            continue;
        }
        // Confirmed after the grant, or when the id was already granted. A refused item is left
        // unconfirmed, so a later check can find it again.
        if (GrantTransaction(pending)) {
            manager->ConfirmPendingPurchase(pending);
        }
    }
}

void PurchasesService::OnRestorePurchasesComplete(
    const std::shared_ptr<Abstraction::IRestorePurchasesResult>& result) {
    // A missing result counts as a failed restore; the loader is hidden at the end in both cases.
    const bool succeeded = result && result->IsSucceeded();
    Say(std::string("RESTORE PURCHASES COMPLETE WITH RESULT = ") + BoolText(succeeded));
    if (succeeded) {
        for (const auto& item : result->StoreItems()) {
            if (item && item->IsPurchased() && item->IsNonConsumable()) {
                Say("RESTORING ITEM WITH ID = " + item->Identifier());
                // No transaction id is involved here. Repeated restores are held off by the
                // non-consumable record inside GivePurchasedItem, which returns true for an item
                // already owned.
                if (GivePurchasedItem(item->Identifier(), item->IsConsumable(), item->IsSubscription())) {
                    SaveNow(Context());
                }
            }
        }
    }
    HideLoader();
}

// Works in two passes, first checking and then granting, so that a refusal leaves the player's
// models unchanged. It does not save: GrantTransaction and OnRestorePurchasesComplete do that
// after a true result.
bool PurchasesService::GivePurchasedItem(const std::string& itemId, bool isConsumable, bool isSubscription) {
    const auto config = PurchasesConfig();
    const auto* rewards = config ? config->PurchasesData().Find(itemId) : nullptr;
    if (rewards == nullptr) {
        engine::Log::Error("NO ITEM REWARD WITH ID " + itemId + " IN COLLECTION");
        return false;
    }
    const auto context = Context();
    // Checked here as well because restores arrive without passing through GrantTransaction.
    if (!PlayerDataReady(context)) {
        engine::Log::Error("ITEM WITH ID " + itemId + " NOT GRANTED: THE PLAYER DATA IS NOT READY");
        return false;
    }
    const auto purchases = context->GetChild<BusinessLogic::Models::PurchasesModel>(Entities::Purchases);
    const auto realCurrency =
        context->GetChild<BusinessLogic::Models::WeaponCollection>(Entities::RealCurrencyWeapons);
    // Every reward must be grantable before anything is granted or recorded.
    for (const auto& reward : *rewards) {
        // Take an item with 500 coins and a weapon that the collection lacks. Without this pass
        // the coins would be paid before the weapon failed, and paid again at each retry.
        if (reward.Type() == PurchaseRewardType::Weapon) {
            std::shared_ptr<BusinessLogic::Models::Weapon> weapon;
            if (!realCurrency || !realCurrency->TryGetChild(reward.WeaponId(), weapon)) {
                engine::Log::Error("ITEM WITH ID " + itemId + " NOT GRANTED: THE WEAPON " +
                                   reward.WeaponId() + " IS NOT IN RealCurrencyWeapons");
                return false;
            }
        }
    }
    // Subscriptions are excluded because they can be renewed: with isConsumable false and
    // isSubscription true this is false, so no permanent record blocks a later grant.
    const bool nonConsumable = !isConsumable && !isSubscription;
    if (nonConsumable) {
        const bool bought = purchases->IsNonConsumableBought(itemId);
        Say(engine::Format("ITEM IS NON CONSUMABLE AND NOT SUBSCRIPTION BOUGHT STATUS = {0}",
                           BoolText(bought)));
        // Returns true without giving the rewards again, so the store can still finish the
        // transaction.
        if (bought) {
            return true;
        }
    }
    Say("BUYING ITEM WITH ID " + itemId);
    const auto currency = GameServices::GameServicesHub::CurrencyService();
    for (const auto& reward : *rewards) {
        switch (reward.Type()) {
            case PurchaseRewardType::Soft:
            case PurchaseRewardType::Hard: {
                const bool soft = reward.Type() == PurchaseRewardType::Soft;
                float amount = static_cast<float>(reward.Count());
                // Coins and gems keep separate first-purchase marks. A Soft reward of 500 gives
                // 1000 while IsSoftBought() is false and 500 once it is true. A reward without the
                // flag is not doubled and does not set the mark.
                if (reward.GiveDoubleBonusForFirstPurchase() &&
                    !(soft ? purchases->IsSoftBought() : purchases->IsHardBought())) {
                    soft ? purchases->SoftBoughtFirstTime() : purchases->HardBoughtFirstTime();
                    amount *= 2.0f;
                }
                if (currency) {
                    currency->AddToken(amount, soft ? BusinessLogic::Models::SimpleResourceType::Soft
                                                    : BusinessLogic::Models::SimpleResourceType::Hard);
                } else {
                    engine::Log::Error("ITEM WITH ID " + itemId +
                                       ": NO CURRENCY SERVICE, COINS AND GEMS LOST");
                }
                Basement::GEvent::Call(soft ? Common::Events::CommonEvents::softCurrencyBought
                                            : Common::Events::CommonEvents::hardCurrencyBought);
                break;
            }
            case PurchaseRewardType::Weapon:
                // realCurrency cannot be null here, since the first pass refuses an item with a
                // weapon reward when the collection is missing.
                realCurrency->TryTakeWeapon(reward.WeaponId());
                break;
            case PurchaseRewardType::Blood:
                if (const auto blood = GameServices::GameServicesHub::BloodService()) {
                    blood->BuyTobbleBlood();
                    blood->SwitchBlood("TobbleBlood", true);
                }
                break;
            case PurchaseRewardType::NoAds:
                // Changes the model that IsNoAdsBought reads before raising the event, so a
                // listener that asks at once sees the purchase.
                context->GetChild<BusinessLogic::Models::NoAdsModel>(Entities::NoAds)->Buy();
                Basement::GEvent::Call(Common::Events::CommonEvents::noAdsBought);
                break;
            case PurchaseRewardType::MoneyX2:
                if (const auto economics = GameServices::GameServicesHub::EconomicsService()) {
                    economics->AddKoDoubleMultiplicator();
                }
                break;
            case PurchaseRewardType::Subscription:
                if (const auto subscription = GameServices::GameServicesHub::SubscriptionService()) {
                    subscription->Subscribe();
                }
                break;
            case PurchaseRewardType::Spins:
                // Spins use the plain count; the first-purchase doubling applies to coins and gems
                // alone.
                context->GetChild<BusinessLogic::Models::SlotsRouletteModel>(Entities::SlotsRoulette)
                    ->AddSpins(reward.Count());
                break;
        }
    }
    // Recorded after the rewards, so an exception thrown midway does not leave the item marked as
    // owned with rewards missing.
    if (nonConsumable) {
        purchases->SetNonConsumableBought(itemId);
        Say(engine::Format("NON CONSUMABLE BOUGHT STATUS CHANGED TO {0}",
                           BoolText(purchases->IsNonConsumableBought(itemId))));
    }
    return true;
}

}  // namespace Game::Purchases

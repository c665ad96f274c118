/*
 * Works out whether the subscription is active and how much reward is due, and moves the reward
 * time on when it is claimed. Store manager, model and clock are fetched on each call, so nothing
 * is cached here. SubscriptionDaysForReward only reads; ClaimReward writes the time from which the
 * next count starts. At load time the file also provides the contract through which the weapon
 * models ask for the status.
 */
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SubscriptionUtilities.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/ISubscriptionStatus.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"

namespace Game::GameServices::SubscriptionServices {

namespace {

using Modules::General::Services;
using Modules::General::SubscriptionUtilities;
using Modules::General::Abstraction::IStoreManager;
using Modules::General::Abstraction::ISubscriptionInfo;

// Whole days, or whole minutes in the store's test environment; never below 0.
int Units(const IStoreManager& store, engine::TimeSpan span) {
    // Part units are dropped: 47 hours count as 1 day. A negative span, such as a clock behind the
    // last reward time, ends as 0.
    const double whole =
        store.IsSandboxEnvironment() ? std::floor(span.TotalMinutes()) : std::floor(span.TotalDays());
    return std::max(0, static_cast<int>(whole));
}

std::shared_ptr<ISubscriptionInfo> FirstFor(const IStoreManager& store, engine::DateTime date) {
    auto valid = SubscriptionUtilities::GetSubscriptionsForDate(store, date);
    return valid.empty() ? nullptr : valid.front();
}

// The weapon models (in the player's data, below this library) ask the registered service here.
class SubscriptionStatus final : public BusinessLogic::Models::ISubscriptionStatus {
public:
    bool IsSubscriptionActive() const override {
        // The service is looked up on each call because this object exists from program start,
        // before a service can be registered. Without one the answer is false.
        const auto service = GameServicesHub::SubscriptionService();
        return service && service->IsSubscriptionActive();
    }
};

// Must stay a namespace-scope object: the contract keeps its address for the rest of the run.
SubscriptionStatus subscriptionStatus;
[[maybe_unused]] const bool subscriptionStatusProvided =
    ServiceContract<BusinessLogic::Models::ISubscriptionStatus>::Provide(subscriptionStatus);

}  // namespace

// Defined here, so whoever makes a service links the provider above with it.
SubscriptionService::SubscriptionService() = default;

std::shared_ptr<BusinessLogic::Models::SubscriptionModel> SubscriptionService::Model() {
    auto context = Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        return nullptr;
    }
    return context->GetChild<BusinessLogic::Models::SubscriptionModel>("Player", "SubscriptionModel");
}

engine::DateTime SubscriptionService::Now() {
    if (auto checker = Services::GetService<Modules::General::Abstraction::IServerTimeChecker>()) {
        return checker->CheckedDate();
    }
    return engine::DateTime::Now();
}

bool SubscriptionService::IsSubscriptionActive() const {
    auto store = Services::GetService<IStoreManager>();
    if (store && store->IsInitialized()) {
        return store->HasAnyActiveSubscription();
    }
    auto model = Model();
    return model && model->WasSubscribed();
}

int SubscriptionService::SubscriptionDaysForReward() const {
    auto store = Services::GetService<IStoreManager>();
    auto model = Model();
    if (!store || !model) {
        return 0;
    }
    const engine::DateTime last = model->LastSubscriptionRewardTime();
    engine::DateTime now = Now();
    const auto lastSubscription = SubscriptionUtilities::GetLastSubscription(*store);
    // After the subscription has lapsed, counting stops at its expiry date, so the days since then
    // earn nothing.
    if (!store->HasAnyActiveSubscription() && lastSubscription) {
        now = lastSubscription->ExpirationDate();
    }
    // MinValue stands for no reward claimed so far. The count then runs from the purchase, and the
    // + 1 makes the first reward due at once: 2.5 days after buying gives 2 + 1 = 3.
    if (last == engine::DateTime::MinValue()) {
        if (lastSubscription && !lastSubscription->ProductId().empty()) {
            return Units(*store, now - lastSubscription->PurchaseDate()) + 1;
        }
        return 0;
    }
    const auto atLast = FirstFor(*store, last);
    const auto atNow = FirstFor(*store, now);
    if (!atNow) {
        return 0;
    }
    // No subscription covered the last claim, so the gap is left out and counting starts at the
    // purchase of the current one.
    if (!atLast) {
        return Units(*store, now - atNow->PurchaseDate());
    }
    // The product changed since the last claim: the rest of the old subscription and the elapsed
    // part of the new one are added before rounding down. For example, 1.5 and 0.6 days give 2,
    // where rounding each alone would give 1.
    if (atLast->ProductId() != atNow->ProductId()) {
        return Units(*store, (atLast->ExpirationDate() - last) + (now - atNow->PurchaseDate()));
    }
    return Units(*store, now - last);
}

void SubscriptionService::Subscribe() {
    if (auto model = Model()) {
        model->SetSubscriptionStatus(true);
    }
    // The event goes out even when there is no model to save the flag in.
    Basement::GEvent::Call(Common::Events::CommonEvents::subscriptionBought, {});
}

void SubscriptionService::UnSubscribe() {
    if (auto model = Model()) {
        model->SetSubscriptionStatus(false);
    }
}

// Only ever clears the saved flag, never sets it. While the store is not initialised the answer is
// that flag itself, so it stays as it was.
void SubscriptionService::CheckSubscription() {
    if (!IsSubscriptionActive()) {
        UnSubscribe();
    }
}

void SubscriptionService::ClaimReward() {
    auto store = Services::GetService<IStoreManager>();
    auto model = Model();
    if (!store || !model) {
        engine::Log::Warning(
            "[SubscriptionService] no store manager or player data: the reward stays unclaimed");
        return;
    }
    const engine::DateTime now = Now();
    const engine::DateTime last = model->LastSubscriptionRewardTime();
    const auto current = FirstFor(*store, now);
    if (current && !current->ProductId().empty() && last != engine::DateTime::MinValue()) {
        // Moves the time on by whole units only, so the started one is not lost: a claim 2.7 days
        // after the last moves it by 2 days, and 0.7 counts towards the next. With less than one
        // unit the time stays the same.
        const int units = Units(*store, now - last);
        const engine::TimeSpan step = store->IsSandboxEnvironment() ? engine::TimeSpan::FromMinutes(units)
                                                                    : engine::TimeSpan::FromDays(units);
        model->SetRewardTime(last + step);
    } else {
        // With no earlier claim or no current subscription there is no part unit to carry over, so
        // counting restarts now.
        model->SetRewardTime(now);
    }
}

}  // namespace Game::GameServices::SubscriptionServices

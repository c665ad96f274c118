/*
 * Works out how many reward days have built up since a stored date, and moves that date on when a
 * reward is claimed. The date lives in the preferences under one key, so instances share it, and
 * MinValue stands for no date yet. Counting is not a pure query: it can write the date, and
 * IsRewardPopupAvailable counts too. The manager is kept by reference and must outlive this
 * object.
 */
#include "game/StorePlugin/Runtime/Scripts/SubscriptionRewardManager.h"

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISubscriptionInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/StorePlugin/Runtime/Scripts/StoreUtilities.h"

namespace Modules::Store {

namespace {

using InfoPtr = std::shared_ptr<General::Abstraction::ISubscriptionInfo>;

// The first subscription, in catalogue order, bought at or before the date and expiring at or after it.
InfoPtr FirstCovering(const General::Abstraction::IStoreManager& manager, engine::DateTime date) {
    for (const auto& item : manager.StoreItems()) {
        const auto info = item ? item->SubscriptionInfo() : nullptr;
        if (info && info->PurchaseDate() <= date && date <= info->ExpirationDate()) {
            return info;
        }
    }
    return nullptr;
}

// The subscription bought last (the earlier item on equal dates), or nullptr.
InfoPtr LastSubscription(const General::Abstraction::IStoreManager& manager) {
    InfoPtr last;
    for (const auto& item : manager.StoreItems()) {
        const auto info = item ? item->SubscriptionInfo() : nullptr;
        // A purchase date of MinValue is treated as not bought.
        if (info && info->PurchaseDate() > engine::DateTime::MinValue() &&
            (!last || info->PurchaseDate() > last->PurchaseDate())) {
            last = info;
        }
    }
    return last;
}

std::int64_t WholeMinutes(engine::TimeSpan span) {
    return span.Ticks() / engine::TimeSpan::TicksPerMinute;
}

}  // namespace

engine::DateTime SubscriptionRewardManager::LastSubscriptionRewardDate() {
    return General::CustomPreferences::GetDateTime(SubscriptionRewardDateKey, engine::DateTime::MinValue());
}

void SubscriptionRewardManager::SetLastSubscriptionRewardDate(engine::DateTime date) {
    General::CustomPreferences::SetDateTime(SubscriptionRewardDateKey, date);
}

int SubscriptionRewardManager::RewardDays(engine::TimeSpan span) const {
    if (storeManager.IsSandboxEnvironment()) {
        // Seven minutes give 7 / 2 = 3 days; the odd minute is dropped.
        return static_cast<int>(WholeMinutes(span) / 2);
    }
    return span.Days();
}

int SubscriptionRewardManager::SubscriptionDaysForReward() const {
    const engine::DateTime last = LastSubscriptionRewardDate();
    const engine::DateTime now = StoreUtilities::VerifiedDateTime();
    if (last == engine::DateTime::MinValue()) {
        const auto subscription = LastSubscription(storeManager);
        // An info without a receipt can report the largest purchase date and be picked as last;
        // its empty product id ends the count before a date is stored.
        if (!subscription || subscription->ProductId().empty()) {
            return 0;
        }
        SetLastSubscriptionRewardDate(subscription->PurchaseDate());
        // The purchase day itself counts: bought two days and five hours ago gives 2 + 1 = 3.
        // Later counts measure from the stored date without the extra day.
        return RewardDays(now - subscription->PurchaseDate()) + 1;
    }
    const auto first = FirstCovering(storeManager, last);
    const auto current = FirstCovering(storeManager, now);
    if (!first || !current) {
        return 0;
    }
    engine::DateTime end = now;
    if (!storeManager.HasAnyActiveSubscription()) {
        const auto lastSubscription = LastSubscription(storeManager);
        end = lastSubscription ? lastSubscription->ExpirationDate() : now;
    }
    // With a change of product, the time between the two subscriptions is left out. Last reward on
    // day 10, first expiring on day 12, current bought on day 20 and now day 23 give 2 + 3 = 5
    // days.
    const engine::TimeSpan span = first->ProductId() == current->ProductId()
                                      ? end - last
                                      : (first->ExpirationDate() - last) + (end - current->PurchaseDate());
    return RewardDays(span);
}

bool SubscriptionRewardManager::IsRewardPopupAvailable() const {
    return SubscriptionDaysForReward() > 0 && storeManager.HasAnyActiveSubscription();
}

void SubscriptionRewardManager::ClaimReward() {
    const engine::DateTime now = StoreUtilities::VerifiedDateTime();
    const auto current = FirstCovering(storeManager, now);
    const engine::DateTime last = LastSubscriptionRewardDate();
    const engine::TimeSpan span = now - last;
    engine::DateTime next = now;
    if (current && !current->ProductId().empty()) {
        // The date moves by whole reward days, so the remainder counts towards the next one: two
        // days and five hours move it two days, and seven sandbox minutes move it 7 / 2 * 2 = 6
        // minutes.
        next = storeManager.IsSandboxEnvironment()
                   ? last + engine::TimeSpan::FromMinutes(static_cast<double>(WholeMinutes(span) / 2 * 2))
                   : last + engine::TimeSpan::FromDays(span.Days());
    }
    SetLastSubscriptionRewardDate(next);
}

}  // namespace Modules::Store

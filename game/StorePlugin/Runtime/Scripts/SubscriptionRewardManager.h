#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISubscriptionRewardManager.h"

namespace Modules::Store {

// Counts the reward days owed for a subscription and records each claim, on the clock-checked time.
// A day is a whole day; in the sandbox a "day" is two whole minutes.
class SubscriptionRewardManager final : public General::Abstraction::ISubscriptionRewardManager {
public:
    static constexpr const char* SubscriptionRewardDateKey = "subscription_reward_date";

    explicit SubscriptionRewardManager(General::Abstraction::IStoreManager& manager)
        : storeManager(manager) {}

    int Order() const { return 10; }
    int ServiceId() const { return 10; }

    bool IsRewardPopupAvailable() const override;
    // The first count stores the last subscription's purchase date.
    int SubscriptionDaysForReward() const override;
    void ClaimReward() override;

    static engine::DateTime LastSubscriptionRewardDate();
    static void SetLastSubscriptionRewardDate(engine::DateTime date);

private:
    int RewardDays(engine::TimeSpan span) const;

    General::Abstraction::IStoreManager& storeManager;
};

}  // namespace Modules::Store

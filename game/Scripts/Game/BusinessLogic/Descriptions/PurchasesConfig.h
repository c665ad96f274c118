#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/Scripts/Purchases/PurchaseReward.h"
#include "game/Scripts/Purchases/PurchasesSubscriptionBuyInfo.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions {

// What each store purchase grants, the three subscriptions with their screen texts, the store's
// subscription-management link and the subscription's daily coins and gems.
class PurchasesConfig {
public:
    using Rewards = std::vector<Purchases::PurchaseReward>;
    using RewardsDictionary = ::Utils::Collections::SerializableDictionary<std::string, Rewards>;
    using BuyInfoDictionary =
        ::Utils::Collections::SerializableDictionary<std::string, Purchases::PurchasesSubscriptionBuyInfo>;

    const std::string& SettingsAndroidSubscriptionsLink() const { return settingsAndroidSubscriptionsLink; }
    const std::string& WeeklySubscriptionPurchaseId() const { return weeklySubscriptionPurchaseId; }
    const std::string& MonthlySubscriptionPurchaseId() const { return monthlySubscriptionPurchaseId; }
    const std::string& YearlySubscriptionPurchaseId() const { return yearlySubscriptionPurchaseId; }
    const RewardsDictionary::Lookup& PurchasesData() const { return purchasesData.Dictionary(); }
    const BuyInfoDictionary::Lookup& BuyInfoData() const { return buyInfoData.Dictionary(); }
    int SubscriptionRewardCoinsPerDay() const { return subscriptionRewardCoinsPerDay; }
    int SubscriptionRewardGemsPerDay() const { return subscriptionRewardGemsPerDay; }

    // The item's base text filled with its period descriptions, its price and the descriptions of
    // the running platform; KeyNotFoundException for an id without buy info.
    std::string GetBuyInfo(const std::string& purchaseId) const;
    // Coins and gems of the subscription days not yet claimed.
    std::pair<int, int> GetSubscriptionRewardCoinsAndGemsCount() const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("settingsAndroidSubscriptionsLink", settingsAndroidSubscriptionsLink);
        reader.Field("weeklySubscriptionPurchaseId", weeklySubscriptionPurchaseId);
        reader.Field("monthlySubscriptionPurchaseId", monthlySubscriptionPurchaseId);
        reader.Field("yearlySubscriptionPurchaseId", yearlySubscriptionPurchaseId);
        reader.Field("purchasesData", purchasesData);
        reader.Field("buyInfoData", buyInfoData);
        reader.Field("subscriptionRewardCoinsPerDay", subscriptionRewardCoinsPerDay);
        reader.Field("subscriptionRewardGemsPerDay", subscriptionRewardGemsPerDay);
        if (const auto [key, problem] = RecordProblem(); !problem.empty()) {
            reader.FailAt(key, problem);
        }
    }

    // The key and the problem of the first thing wrong: a reward of no known kind, a negative
    // amount, a weapon reward without a weapon, a subscription without buy info. Empty when none.
    std::pair<std::string, std::string> RecordProblem() const {
        for (const auto& [purchaseId, rewards] : purchasesData.Dictionary()) {
            for (std::size_t i = 0; i < rewards.size(); ++i) {
                const auto& reward = rewards[i];
                const std::string key = "purchasesData[" + purchaseId + "][" + std::to_string(i) + "]";
                const int type = static_cast<int>(reward.Type());
                if (type < 0 || type > static_cast<int>(Purchases::PurchaseRewardType::Spins)) {
                    return {key + ".type", "not a reward type: " + std::to_string(type)};
                }
                if (reward.Count() < 0) {
                    return {key + ".count", "a negative amount"};
                }
                if (reward.Type() == Purchases::PurchaseRewardType::Weapon && reward.WeaponId().empty()) {
                    return {key + ".weaponId", "a weapon reward without a weapon"};
                }
            }
        }
        for (const std::string* id :
             {&weeklySubscriptionPurchaseId, &monthlySubscriptionPurchaseId, &yearlySubscriptionPurchaseId}) {
            if (!id->empty() && !buyInfoData.Dictionary().ContainsKey(*id)) {
                return {"buyInfoData", "the subscription \"" + *id + "\" has no buy info"};
            }
        }
        return {};
    }

private:
    std::string settingsAndroidSubscriptionsLink;
    std::string weeklySubscriptionPurchaseId;
    std::string monthlySubscriptionPurchaseId;
    std::string yearlySubscriptionPurchaseId;
    RewardsDictionary purchasesData;
    BuyInfoDictionary buyInfoData;
    int subscriptionRewardCoinsPerDay = 0;
    int subscriptionRewardGemsPerDay = 0;
};

}  // namespace Game::BusinessLogic::Descriptions

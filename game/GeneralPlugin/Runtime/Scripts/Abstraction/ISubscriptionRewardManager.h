/*
 * Declares the subscription reward flow: ask whether the popup is available, read the day number,
 * then claim. ClaimReward returns nothing, so the check has to come before it.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The daily reward of an active subscription.
class ISubscriptionRewardManager {
public:
    virtual ~ISubscriptionRewardManager() = default;

    virtual bool IsRewardPopupAvailable() const = 0;
    virtual int SubscriptionDaysForReward() const = 0;
    virtual void ClaimReward() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ISubscriptionRewardManager, "Modules.General.Abstraction",
                     "ISubscriptionRewardManager");

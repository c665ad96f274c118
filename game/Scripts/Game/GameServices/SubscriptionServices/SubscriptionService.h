#pragma once

#include <memory>

#include "engine/base/DateTime.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Game::BusinessLogic::Models {
class SubscriptionModel;
}

namespace Game::GameServices::SubscriptionServices {

// The player's subscription: whether it is active, how many days of its daily reward are due, and
// claiming them. Works on the store manager (asked on every use), the player's subscription model
// and the server-corrected clock. A start-up service without start-up work (order 101, own class).
class SubscriptionService {
public:
    static constexpr float CouponCooldownSubscriptionCoeff = 2.6667f;
    static constexpr int BalanceSubscriptionCoeff = 2;

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            101, Modules::General::Ioc::TypeOf<SubscriptionService>());
    }

    SubscriptionService();

    // The store's answer once it has initialised, else the saved flag.
    bool IsSubscriptionActive() const;
    // Reward units due: whole days, or whole minutes while the store reports its test environment.
    int SubscriptionDaysForReward() const;
    bool IsRewardPopupAvailable() const { return SubscriptionDaysForReward() > 0; }
    void Subscribe();
    void UnSubscribe();
    void CheckSubscription();
    void ClaimReward();

private:
    static std::shared_ptr<BusinessLogic::Models::SubscriptionModel> Model();
    static engine::DateTime Now();
};

}  // namespace Game::GameServices::SubscriptionServices

ENGINE_REGISTER_TYPE(Game::GameServices::SubscriptionServices::SubscriptionService,
                     "Game.GameServices.SubscriptionServices", "SubscriptionService");

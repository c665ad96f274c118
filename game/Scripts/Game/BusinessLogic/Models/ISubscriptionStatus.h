#pragma once

namespace Game::BusinessLogic::Models {

// What the weapon models ask of the subscription service (game_meta_services, above the player's
// data), reached through GameServices::ServiceContract<ISubscriptionStatus>.
class ISubscriptionStatus {
public:
    virtual ~ISubscriptionStatus() = default;

    // The registered subscription service's answer; false when none is registered.
    virtual bool IsSubscriptionActive() const = 0;
};

}  // namespace Game::BusinessLogic::Models

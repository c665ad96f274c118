/*
 * Decides whether a weapon sold for real money is available, either because it was taken or
 * through a live subscription query.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponRealCurrency.h"

#include "game/Scripts/Game/BusinessLogic/Models/ISubscriptionStatus.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"

namespace Game::BusinessLogic::Models {

WeaponRealCurrency::WeaponRealCurrency(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                                       std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)) {}

bool WeaponRealCurrency::Check() {
    // A try-now weapon opens only through isTaken; the subscription is asked for premium ones
    // alone.
    return isTaken || (Type() == RequirementType::Premium && CheckSubscription());
}

bool WeaponRealCurrency::CheckSubscription() const {
    // Without a registered status provider the answer is no subscription.
    const ISubscriptionStatus* status = GameServices::ServiceContract<ISubscriptionStatus>::Get();
    return status != nullptr && status->IsSubscriptionActive();
}

}  // namespace Game::BusinessLogic::Models

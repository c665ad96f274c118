#include "game/Scripts/Game/BusinessLogic/Models/WeaponRealCurrency.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"

namespace Game::BusinessLogic::Models {

WeaponRealCurrency::WeaponRealCurrency(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                                       std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)) {}

bool WeaponRealCurrency::Check() {
    return isTaken || (Type() == RequirementType::Premium && CheckSubscription());
}

bool WeaponRealCurrency::CheckSubscription() const {
    const auto service = GameServices::GameServicesHub::SubscriptionService();
    return service && service->IsSubscriptionActive();
}

}  // namespace Game::BusinessLogic::Models

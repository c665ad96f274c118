/*
 * Sells a weapon for the player's soft or hard tokens. The constructor looks the currency service
 * up once; TryTake picks the balance by requirement type, compares it with the cost, and only then
 * changes state.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCurrency.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"

namespace Game::BusinessLogic::Models {

WeaponCurrency::WeaponCurrency(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                               std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)),
      currencyService(
          Modules::General::Services::GetService<GameServices::CurrencyServices::ICurrencyService>()) {}

bool WeaponCurrency::TryTake() {
    const bool soft = Type() == RequirementType::Soft;
    const float available =
        currencyService ? (soft ? currencyService->SmallTokenAmount() : currencyService->BigTokenAmount())
                        : 0.0f;
    // A balance equal to the cost is enough: at cost 100, 100 passes and 99 returns false. A
    // missing service counts as a balance of 0.
    if (available < static_cast<float>(Cost())) {
        return false;
    }
    isTaken = true;
    if (currencyService) {
        currencyService->AddToken(-static_cast<float>(Cost()),
                                  soft ? SimpleResourceType::Soft : SimpleResourceType::Hard);
    }
    // Goes out last, after the flag and the charge are both done.
    Call(categories->buyMessage);
    return true;
}

}  // namespace Game::BusinessLogic::Models

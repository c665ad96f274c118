#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Models/RequirementType.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// How a weapon is obtained: the route, its cost in that route's unit, and the store product of a
// premium weapon.
class WeaponGettingRequirementConfig {
public:
    Models::RequirementType Type() const { return type; }
    int Cost() const { return cost; }
    const std::string& PurchaseId() const { return purchaseId; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("type", type);
        reader.Field("cost", cost);
        reader.Field("purchaseId", purchaseId);
    }

private:
    Models::RequirementType type = Models::RequirementType::Soft;
    int cost = 0;
    std::string purchaseId;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

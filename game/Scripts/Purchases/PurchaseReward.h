#pragma once

#include <string>

#include "game/Scripts/Purchases/PurchaseRewardType.h"

namespace Game::Purchases {

// One reward of a purchase: its kind, the weapon of a Weapon reward, the amount of coins, gems or
// spins, and whether the player's first coin (or gem) purchase doubles it.
class PurchaseReward {
public:
    PurchaseRewardType Type() const { return type; }
    const std::string& WeaponId() const { return weaponId; }
    int Count() const { return count; }
    bool GiveDoubleBonusForFirstPurchase() const { return giveDoubleBonusForFirstPurchase; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("type", type);
        reader.Field("weaponId", weaponId);
        reader.Field("count", count);
        reader.Field("giveDoubleBonusForFirstPurchase", giveDoubleBonusForFirstPurchase);
    }

private:
    PurchaseRewardType type = PurchaseRewardType::Soft;
    std::string weaponId;
    int count = 0;
    bool giveDoubleBonusForFirstPurchase = false;
};

}  // namespace Game::Purchases

#pragma once

#include "engine/base/Type.h"

namespace Game::Purchases {

// What one reward of a purchase grants.
enum class PurchaseRewardType {
    Soft = 0,
    Hard = 1,
    Weapon = 2,
    Blood = 3,
    NoAds = 4,
    MoneyX2 = 5,
    Subscription = 6,
    Spins = 7
};

}  // namespace Game::Purchases

ENGINE_REGISTER_TYPE(Game::Purchases::PurchaseRewardType, "Game.Purchases", "PurchaseRewardType");

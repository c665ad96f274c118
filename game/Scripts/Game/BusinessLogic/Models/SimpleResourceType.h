#pragma once

namespace Game::BusinessLogic::Models {

// The kinds of reward; only "Soft" (coins) and "Hard" (gems) are stored as resources.
enum class SimpleResourceType { Soft = 0, Hard = 1, Weapon = 2, Coupon = 3, None = 4 };

}  // namespace Game::BusinessLogic::Models

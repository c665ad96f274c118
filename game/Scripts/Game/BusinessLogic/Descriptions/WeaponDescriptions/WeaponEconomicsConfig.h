#pragma once

#include "game/Scripts/Common/Interfaces/EconomicsConfig.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// The rewards of one weapon.
class WeaponEconomicsConfig : public Common::Interfaces::EconomicsConfig {};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

#pragma once

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// The moral kind of a weapon.
enum class WeaponMoralityType { Good = 0, Bad = 1 };

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions

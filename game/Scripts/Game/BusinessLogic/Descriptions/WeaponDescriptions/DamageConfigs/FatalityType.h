#pragma once

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// The fatality a killing hit of a weapon plays.
enum class FatalityType { None = 0, HeadExplosion = 1, TearToTheBone = 2, ShatterSkeleton = 3 };

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs

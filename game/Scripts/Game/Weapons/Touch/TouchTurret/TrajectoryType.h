#pragma once

namespace Game::Weapons::Touch::TouchTurret {

// A straight row of dots, or a ballistic one under the world's gravity.
enum class TrajectoryType { Linear = 0, Parabolic = 1 };

}  // namespace Game::Weapons::Touch::TouchTurret

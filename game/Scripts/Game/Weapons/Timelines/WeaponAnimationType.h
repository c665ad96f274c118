#pragma once

namespace Game::Weapons::Timelines {

// The named timelines of a weapon: the keys of its timeline players (values fixed).
enum class WeaponAnimationType {
    None = -1,
    Start = 0,
    Shoot = 1,
    Reload = 2,
    Idle = 3,
    Background = 4,
    PrepareToShoot = 5,
    Collided = 6,
};

}  // namespace Game::Weapons::Timelines

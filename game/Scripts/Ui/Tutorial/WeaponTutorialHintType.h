#pragma once

namespace Ui::Tutorial {

// Which tutorial hint a weapon shows.
enum class WeaponTutorialHintType {
    Firearm = 0,
    Explosive = 1,
    Cold = 2,
    Launch = 3,
    Finger = 4,
    Shake = 5,
    Accelerometer = 6,
};

}  // namespace Ui::Tutorial

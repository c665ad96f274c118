#pragma once

#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherList.h"

namespace Game::Weapons::Typical::Launchers {

// One step of a launcher sequence.
struct LaunchersContainer {
    LauncherList Launchers;
};

}  // namespace Game::Weapons::Typical::Launchers

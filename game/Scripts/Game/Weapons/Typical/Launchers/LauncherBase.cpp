/*
 * Lets launcher kinds without scene references skip overriding ListRefs.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

void LauncherBase::ListRefs(engine::RefVisitor& /*refs*/) {}

}  // namespace Game::Weapons::Typical::Launchers

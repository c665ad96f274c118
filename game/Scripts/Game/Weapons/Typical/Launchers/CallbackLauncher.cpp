/*
 * Reports the bound event to the reference visitor, since that is the launcher's only field.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/CallbackLauncher.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void CallbackLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(OnCallback);
}

}  // namespace Game::Weapons::Typical::Launchers

/*
 * Applies the configured centre of mass to the target body on each launch; a body that is unset or
 * gone is skipped.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/CenterOfMassSetterLauncher.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void CenterOfMassSetterLauncher::Launch(bool /*isRevert*/) {
    if (engine::Rigidbody2D* body = targetRigidbody.Get()) {
        body->SetCenterOfMass(centerOfMass);
    }
}

void CenterOfMassSetterLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(targetRigidbody);
}

}  // namespace Game::Weapons::Typical::Launchers

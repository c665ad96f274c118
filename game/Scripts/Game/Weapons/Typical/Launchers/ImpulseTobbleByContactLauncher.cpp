/*
 * Forwards a launch to the referenced impulse component and does nothing when the reference is
 * empty; the mirrored state is not used.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/ImpulseTobbleByContactLauncher.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void ImpulseTobbleByContactLauncher::Launch(bool /*isRevert*/) {
    if (auto* impulse = impulseFromContact.Get()) {
        impulse->AddImpulseToTobbleBodyFromContact();
    }
}

void ImpulseTobbleByContactLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(impulseFromContact);
}

}  // namespace Game::Weapons::Typical::Launchers

/*
 * Filters launches by the body's speed before the base class sees them, so a launch that is too
 * slow or has no body doesn't use up the sound interval.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioHitLauncher.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void WeaponAudioHitLauncher::Launch(bool isRevert) {
    if (rigidbody && rigidbody->Velocity().Magnitude() >= activationForce) {
        WeaponAudioLauncher::Launch(isRevert);
    }
}

void WeaponAudioHitLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(rigidbody);
}

}  // namespace Game::Weapons::Typical::Launchers

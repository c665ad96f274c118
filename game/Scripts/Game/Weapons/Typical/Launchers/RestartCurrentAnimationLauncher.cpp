/*
 * Rewinds whatever state the animator is in, by reading that state's hash and playing it from time
 * zero; without an animator nothing happens.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/RestartCurrentAnimationLauncher.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void RestartCurrentAnimationLauncher::Launch(bool /*isRevert*/) {
    if (engine::Animator* played = animator.Get()) {
        played->Play(played->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0.0f);
    }
}

void RestartCurrentAnimationLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(animator);
}

}  // namespace Game::Weapons::Typical::Launchers

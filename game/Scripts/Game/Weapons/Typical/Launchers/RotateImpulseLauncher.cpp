/*
 * Sets a 2D body spinning by assigning its angular velocity, which replaces the spin it had.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/RotateImpulseLauncher.h"

#include "engine/base/Random.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void RotateImpulseLauncher::Launch(bool /*isRevert*/) {
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    if (body == nullptr) {
        return;
    }
    // The integer range leaves out its upper bound, so the draw is -1 or 0, with equal chances.
    if (isRandomDirection && engine::Random::Range(-1, 1) == -1) {
        angularVelocity = -angularVelocity;
    }
    body->SetAngularVelocity(angularVelocity);
}

void RotateImpulseLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(rigidbodyComponent);
}

}  // namespace Game::Weapons::Typical::Launchers

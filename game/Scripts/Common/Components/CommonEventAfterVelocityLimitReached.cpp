/*
 * Registers with the Updater while enabled and compares the body's speed with the limit on each
 * fixed update, raising the event when it is exceeded.
 */
#include "game/Scripts/Common/Components/CommonEventAfterVelocityLimitReached.h"

#include "game/Scripts/Common/UpdaterSystem/Updater.h"

void CommonEventAfterVelocityLimitReached::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void CommonEventAfterVelocityLimitReached::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void CommonEventAfterVelocityLimitReached::CustomFixedUpdate(float) {
    // The comparison is strict: a velocity of (3, 4) has magnitude 5, which does not trigger a
    // limit of 5. An unset body is skipped.
    if (const engine::Rigidbody2D* body = targetRigidbody.Get();
        body != nullptr && body->Velocity().Magnitude() > maxVelocityLimit) {
        OnMaxVelocityLimitReached.Invoke();
    }
}

void CommonEventAfterVelocityLimitReached::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(targetRigidbody);
    OnMaxVelocityLimitReached.ListRefs(refs);
}

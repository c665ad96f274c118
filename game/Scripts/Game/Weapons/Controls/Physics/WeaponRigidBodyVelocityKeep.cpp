/*
 * Samples a body's velocity in each late update and writes the sample back on request. The restore
 * member holds the one pending future, and both a new request and disabling go through Cancel
 * first.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyVelocityKeep.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Game::Weapons::Controls::Physics {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::UpdateLoopFuture;

void WeaponRigidBodyVelocityKeep::Awake() {
    if (!rigidbody2D) {
        rigidbody2D = GetComponent<engine::Rigidbody2D>();
    }
}

void WeaponRigidBodyVelocityKeep::LateUpdate() {
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) {
        prevVelocity = body->Velocity();
    }
}

void WeaponRigidBodyVelocityKeep::KeepRigidbodyVelocity() {
    Cancel();
    if (delay <= 0) {
        Restore();
        // Completing in its first pass makes the loop restore once; otherwise it would overwrite
        // the velocity on every update.
        restore = FutureUtils::UpdateLoop([this](UpdateLoopFuture* future) {
            Restore();
            future->Complete();
        });
    } else {
        restore = FutureUtils::Delay(static_cast<float>(delay), FutureUtils::Run([this] { Restore(); }));
    }
    restore->Run();
}

void WeaponRigidBodyVelocityKeep::Restore() {
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) {
        body->SetVelocity(prevVelocity);
    }
}

void WeaponRigidBodyVelocityKeep::Cancel() {
    if (restore != nullptr) {
        // The member is emptied before the future is cancelled, so a nested call finds nothing
        // left to cancel.
        auto running = std::move(restore);
        restore = nullptr;
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

void WeaponRigidBodyVelocityKeep::OnDisable() {
    Cancel();
}

void WeaponRigidBodyVelocityKeep::OnDestroy() {
    // The futures capture this, so a pending one must not outlive the component.
    Cancel();
}

void WeaponRigidBodyVelocityKeep::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(rigidbody2D);
}

}  // namespace Game::Weapons::Controls::Physics

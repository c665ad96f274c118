/*
 * Launch frees the body and twists it, OnStop freezes it again; both do nothing when the body is
 * gone.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponRigidbodyActivatingLauncher.h"

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void WeaponRigidbodyActivatingLauncher::Launch(bool isRevert) {
    engine::Rigidbody2D* body = rigidbody2D.Get();
    if (body == nullptr) {
        return;
    }
    // The type changes first because a static body doesn't respond to torque.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (useCenterOfMass) {
        body->SetCenterOfMass(centerOfMass);
    }
    // Positive torque turns anticlockwise, so a torqueValue of 5 is applied as -5, or as 5 when
    // mirrored.
    body->AddTorque(isRevert ? torqueValue : -torqueValue, engine::ForceMode2D::Force);
}

void WeaponRigidbodyActivatingLauncher::OnStop() {
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Static);
    }
}

void WeaponRigidbodyActivatingLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(rigidbody2D);
}

}  // namespace Game::Weapons::Typical::Launchers

/*
 * Writes constraint flags to the body on its own object, with all operations going through one
 * null-checked setter.
 */
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidbodyPositionFreezer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Controls::Physics {

void WeaponRigidbodyPositionFreezer::Start() {
    // The body is looked up here, so freeze calls made before Start have no effect.
    customRigidbody2D = GetComponent<engine::Rigidbody2D>();
    if (freezeOnStart) {
        FreezePosition();
    }
}

void WeaponRigidbodyPositionFreezer::FreezePosition() {
    // Uses the configured freezeType; with its default of None this lifts constraints instead of
    // setting them.
    Apply(freezeType);
}

void WeaponRigidbodyPositionFreezer::FreezeAll() {
    Apply(engine::RigidbodyConstraints2D::FreezeAll);
}

void WeaponRigidbodyPositionFreezer::UnFreezeAll() {
    Apply(engine::RigidbodyConstraints2D::None);
}

void WeaponRigidbodyPositionFreezer::Apply(engine::RigidbodyConstraints2D constraints) {
    if (engine::Rigidbody2D* body = customRigidbody2D.Get()) {
        body->SetConstraints(constraints);
    }
}

void WeaponRigidbodyPositionFreezer::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(customRigidbody2D);
}

}  // namespace Game::Weapons::Controls::Physics

/*
 * Pushes one body with the same force vector on each physics step, using either a body assigned
 * beforehand or the one found on its own object at Start.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::TobbleModule::Components {

// Adds a constant force to its part's body on every physics step while enabled.
class TobbleReturnForce : public engine::ComponentT<TobbleReturnForce> {
public:
    // Read anew on each step, so a change takes effect with the next one.
    engine::Vector2 Force{0.0f, 0.0f};
    engine::Ref<engine::Rigidbody2D> PartRigidBody;

    void Start() override {
        // An assigned body takes precedence over the object's own.
        if (PartRigidBody == nullptr) {
            PartRigidBody = GetGameObject().GetComponent<engine::Rigidbody2D>();
        }
    }
    void FixedUpdate() override {
        if (engine::Rigidbody2D* body = PartRigidBody.Get()) {
            body->AddForce(Force);
        }
    }
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(PartRigidBody);
    }
};

}  // namespace Game::TobbleModule::Components

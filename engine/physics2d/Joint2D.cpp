/*
 * Ties each joint component to a Box2D joint that comes and goes while the fields stay. Enabling
 * registers the component and tries to create the joint; an attempt that finds a body absent or
 * the world locked leaves it waiting for a later TryCreate. Changes of definition go through
 * Recreate, while break limits are compared here after a step and never reach Box2D. Whenever the
 * joint pointer or a limit changes, the physics world is told through UpdateJointFlags.
 */
#include "engine/physics2d/Joint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace engine {

Joint2D::~Joint2D() {
    // Destroyed before unregistering, as in OnDisable, because DestroyB2Joint still reports this
    // joint to the world. After a disable the pointer is already null and this does nothing.
    DestroyB2Joint();
    PhysicsWorld2D::Get().Unregister(*this);
}

Rigidbody2D* Joint2D::AttachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = Ref<Rigidbody2D>(body);
    Recreate();
}

void Joint2D::SetBreakForce(float force) {
    _breakForce = force;
    PhysicsWorld2D::Get().UpdateJointFlags(*this);
}

void Joint2D::SetBreakTorque(float torque) {
    _breakTorque = torque;
    PhysicsWorld2D::Get().UpdateJointFlags(*this);
}

void Joint2D::ForgetB2Joint() noexcept {
    // For a joint Box2D removes itself, as it does with the joints of a destroyed body; destroying
    // it here as well would free it twice. The broken flag stays unset, so the joint can be made
    // again later.
    _state->joint = nullptr;
    PhysicsWorld2D::Get().UpdateJointFlags(*this);
}

void Joint2D::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Recreate();
}

Vector2 Joint2D::ReactionForce() const {
    if (const b2Joint* joint = _state->joint) {
        // Box2D stores impulses and multiplies them by the inverse step: an impulse of 0.5 at 50
        // steps a second reads as a force of 25.
        return physics2d::FromB2(joint->GetReactionForce(PhysicsWorld2D::Get().LastInverseStep()));
    }
    return {};
}

float Joint2D::ReactionTorque() const {
    if (const b2Joint* joint = _state->joint) {
        return joint->GetReactionTorque(PhysicsWorld2D::Get().LastInverseStep());
    }
    return 0.0f;
}

void Joint2D::OnEnable() {
    // Registered first, so that a joint TryCreate cannot make yet is already known to the world
    // for the retries.
    PhysicsWorld2D::Get().Register(*this);
    TryCreate();
}

void Joint2D::OnDisable() {
    DestroyB2Joint();
    PhysicsWorld2D::Get().Unregister(*this);
}

void Joint2D::ListRefs(RefVisitor& refs) {
    Behaviour::ListRefs(refs);
    refs(_connectedBody);
}

bool Joint2D::NeedsCreation() const noexcept {
    // Nothing here clears the broken flag, so a broken joint is not made again even if its
    // component is still enabled.
    return _state->joint == nullptr && !_state->broken && IsActiveAndEnabled() &&
           !GetGameObject().IsDormant();
}

b2Body* Joint2D::ConnectedB2Body() const {
    // A connected body that is gone (or never set) leaves the joint fixed to the world.
    if (Rigidbody2D* connected = _connectedBody.Get()) {
        return connected->EnsureBody();
    }
    return PhysicsWorld2D::Get().Ground();
}

void Joint2D::TryCreate() {
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    // Box2D allows no joint to be created while it is stepping.
    if (!NeedsCreation() || world.IsLocked()) {
        return;
    }
    Rigidbody2D* own = AttachedRigidbody();
    b2Body* ownBody = own != nullptr ? own->EnsureBody() : nullptr;
    b2Body* connected = ConnectedB2Body();
    // Until both bodies are in the world the joint waits (retried before each step).
    if (ownBody == nullptr || connected == nullptr || ownBody == connected) {
        // A body connected to itself ends here too, since Box2D joints need two different bodies.
        return;
    }
    b2Joint* joint = CreateB2Joint(world.World(), *ownBody, *connected);
    // Leads from the Box2D joint back to this component, which must therefore outlive it; the
    // destructor sees to that.
    joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    _state->joint = joint;
    world.UpdateJointFlags(*this);
}

void Joint2D::DestroyB2Joint() {
    if (b2Joint* joint = _state->joint) {
        _state->joint = nullptr;
        PhysicsWorld2D::Get().World().DestroyJoint(joint);
        PhysicsWorld2D::Get().UpdateJointFlags(*this);
    }
}

void Joint2D::Recreate() {
    if (_state->joint != nullptr) {
        DestroyB2Joint();
    }
    // Runs even when there was no joint, so a new connected body can complete one that was
    // waiting.
    TryCreate();
}

bool Joint2D::CheckBreak(float invDt) {
    b2Joint* joint = _state->joint;
    // One finite limit is enough to go on; the infinite one is then not reached by any finite
    // load.
    if (joint == nullptr || (std::isinf(_breakForce) && std::isinf(_breakTorque))) {
        return false;
    }
    const float force = joint->GetReactionForce(invDt).Length();
    const float torque = std::abs(joint->GetReactionTorque(invDt));
    // A limit of 0 is reached by any load, even none.
    if (force >= _breakForce || torque >= _breakTorque) {
        // Set before the joint is destroyed: with the pointer null and this flag still false,
        // NeedsCreation could ask for the joint again.
        _state->broken = true;
        DestroyB2Joint();
        return true;
    }
    return false;
}

// --- Anchored joints -----------------------------------------------------------------------------

void AnchoredJoint2D::SetAnchor(const Vector2& anchor) {
    _anchor = anchor;
    Recreate();
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2& anchor) {
    _connectedAnchor = anchor;
    Recreate();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    _autoConfigureConnectedAnchor = autoConfigure;
    Recreate();
}

b2Vec2 AnchoredJoint2D::ResolveConnectedAnchor(const b2Body& own, const b2Body& connected) {
    if (_autoConfigureConnectedAnchor) {
        // With the own body at (2, 0), the connected one at (1, 0), neither turned, and anchor
        // (0.5, 0), the world point is (2.5, 0) and the connected anchor (1.5, 0). This overwrites
        // a value from SetConnectedAnchor, and stays as the anchor if auto-configure is later
        // switched off.
        const b2Vec2 world = own.GetWorldPoint(physics2d::ToB2(_anchor));
        _connectedAnchor = physics2d::FromB2(connected.GetLocalPoint(world));
    }
    return physics2d::ToB2(_connectedAnchor);
}

}  // namespace engine

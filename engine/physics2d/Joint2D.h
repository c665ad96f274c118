#pragma once

#include <cstddef>
#include <limits>

#include "engine/base/StableList.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/NotCopied.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace engine {

class Rigidbody2D;

// The base of the joints between the body on this object and a connected body (or the world when
// there is none). The component keeps the whole definition: Box2D joints cannot be switched off or
// have most anchors moved, so enabling, disabling, reconnecting and anchor changes destroy the
// Box2D joint and make it again from the fields, losing no setting. A joint whose reaction force or
// torque reaches its break limit after a step is removed, its object's IJointBreakListener2D
// components hear of it, and the component is destroyed.
class Joint2D : public Behaviour {
public:
    static constexpr float Unbreakable = std::numeric_limits<float>::infinity();

    ~Joint2D() override;

    Rigidbody2D* AttachedRigidbody() const;
    Rigidbody2D* ConnectedBody() const noexcept { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Whether the two joined bodies still collide with each other.
    bool EnableCollision() const noexcept { return _enableCollision; }
    void SetEnableCollision(bool enable);

    float BreakForce() const noexcept { return _breakForce; }
    void SetBreakForce(float force);
    float BreakTorque() const noexcept { return _breakTorque; }
    void SetBreakTorque(float torque);

    // What the joint applied to its own body in the last step (zero when it is not in the world).
    Vector2 ReactionForce() const;
    float ReactionTorque() const;

    // --- Life cycle ------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(RefVisitor& refs) override;

protected:
    friend class PhysicsWorld2D;
    friend class PhysicsProbe;
    friend class Rigidbody2D;
    friend class Collider2D;
    // --- Physics layer (the world, the bodies and the joints themselves only) ----------------
    b2Joint* B2Joint() const noexcept { return _state->joint; }
    bool IsBroken() const noexcept { return _state->broken; }
    bool NeedsCreation() const noexcept;
    // Makes the Box2D joint when both bodies exist (retried before each step until they do).
    void TryCreate();
    void DestroyB2Joint();
    void ForgetB2Joint() noexcept;
    // After a step: true when the limits were reached (the Box2D joint is then already gone).
    bool CheckBreak(float invDt);
    StableListSlot& RegistrySlot() noexcept { return _state->registry; }
    const StableListSlot& RegistrySlot() const noexcept { return _state->registry; }

    Joint2D() = default;
    Joint2D(const Joint2D&) = default;

    // Builds the Box2D joint between `own` (this object's body) and `connected` (the connected
    // body or the world's ground body). Called only when both exist and the world is unlocked.
    virtual b2Joint* CreateB2Joint(b2World& world, b2Body& own, b2Body& connected) = 0;
    // Re-creates the joint so a changed definition takes effect (only when it is in the world).
    void Recreate();
    b2Body* ConnectedB2Body() const;

private:
    struct State {
        b2Joint* joint = nullptr;
        StableListSlot registry;  // the physics world's registry
        bool broken = false;
    };

    Ref<Rigidbody2D> _connectedBody;
    bool _enableCollision = false;
    float _breakForce = Unbreakable;
    float _breakTorque = Unbreakable;
    NotCopied<State> _state;
};

// A joint placed by an anchor on its own body and a connected anchor on the other (in that body's
// space, or in world space when connected to the world). With auto-configure on, the connected
// anchor is taken each time the joint is made so that both anchors start at the same world point.
class AnchoredJoint2D : public Joint2D {
public:
    const Vector2& Anchor() const noexcept { return _anchor; }
    void SetAnchor(const Vector2& anchor);
    const Vector2& ConnectedAnchor() const noexcept { return _connectedAnchor; }
    void SetConnectedAnchor(const Vector2& anchor);
    bool AutoConfigureConnectedAnchor() const noexcept { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);

protected:
    AnchoredJoint2D() = default;
    AnchoredJoint2D(const AnchoredJoint2D&) = default;

    // The connected anchor in the connected body's local space, auto-configured when asked.
    b2Vec2 ResolveConnectedAnchor(const b2Body& own, const b2Body& connected);

private:
    Vector2 _anchor;
    Vector2 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/StableList.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/NotCopied.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"

class b2Body;

namespace engine {

class Collider2D;
class Collision2D;
class Joint2D;
struct ContactPoint2D;

// A simulated body: the colliders on its object and below it move with it. Created in the world
// when its object becomes active, disabled (kept) while the object is inactive, removed when the
// component is destroyed. The physics layer writes the pose of an awake body back to its transform
// after each step; a transform moved by game code teleports the body before the next step.
// Angles are degrees, angular velocity degrees per second. Its mass is the `Mass` set here (1 by
// default) spread over its colliders' shapes, unless UseAutoMass takes it from the shapes' density.
class Rigidbody2D final : public ComponentT<Rigidbody2D, Component> {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const noexcept { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const noexcept { return _bodyType == RigidbodyType2D::Kinematic; }

    // Off: the body takes no part in the simulation, contacts or queries (its state is kept).
    bool Simulated() const noexcept { return _simulated; }
    void SetSimulated(bool simulated);

    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const noexcept { return _useAutoMass; }
    void SetUseAutoMass(bool useAutoMass);
    // Local centre of mass (relative to the object's position, unrotated body frame).
    Vector2 CenterOfMass() const;
    void SetCenterOfMass(const Vector2& center);
    Vector2 WorldCenterOfMass() const;
    // Rotational inertia about the centre of mass.
    float Inertia() const;
    void SetInertia(float inertia);

    Vector2 Position() const;
    void SetPosition(const Vector2& position);
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves a body through the next step (the move takes effect there, with contacts on the way).
    void MovePosition(const Vector2& position);
    void MoveRotation(float degrees);

    Vector2 Velocity() const;
    void SetVelocity(const Vector2& velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 GetPointVelocity(const Vector2& worldPoint) const;

    float GravityScale() const noexcept { return _gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const noexcept { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const noexcept { return _angularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints2D Constraints() const noexcept { return _constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool FreezeRotation() const noexcept {
        return HasConstraint(_constraints, RigidbodyConstraints2D::FreezeRotation);
    }
    // Continuous collision against other dynamic bodies (Box2D bullets).
    bool IsBullet() const noexcept { return _bullet; }
    void SetIsBullet(bool bullet);

    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const noexcept { return _material; }
    // Colliders without a material of their own take this one; live contacts mix again.
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    // Force given in the body's own axes.
    void AddRelativeForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Colliders attached to this body (on its object and below), in attachment order.
    std::span<Collider2D* const> AttachedColliders() const noexcept { return {_state->colliders}; }
    bool IsTouching(const Collider2D& collider) const;
    bool IsTouchingLayers(LayerMask mask = LayerMask::Everything()) const;
    bool IsTouching(const ContactFilter2D& filter) const;
    // The colliders touching this body's colliders now; returns how many were written.
    std::size_t GetContacts(std::span<Collider2D*> results) const;
    std::size_t GetContacts(const ContactFilter2D& filter, std::span<Collider2D*> results) const;
    std::size_t GetContacts(std::span<ContactPoint2D> results) const;

    // --- Life cycle ------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    friend class PhysicsProbe;
    friend class Collider2D;
    friend class Joint2D;
    // --- Physics layer (the world and the other physics components only) ---------------------
    b2Body* B2Body() const noexcept { return _state->body; }
    // Makes sure the Box2D body exists (the object's colliders and joints call it).
    b2Body* EnsureBody();
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    // Recomputes the mass data after its shapes changed.
    void ApplyMass();
    // Called by the world around each step.
    void BeforeStep(float dt);
    void AfterStep();
    void WriteBackTransform();
    // What AfterStep does for an awake body without pending work (StepFlags 0): the pose into the
    // transform. Static, so that the world's loop need not reach the component.
    static void WriteBack(const b2Body& body, Transform& transform);
    void ReadTransform();
    StableListSlot& RegistrySlot() noexcept { return _state->registry; }
    const StableListSlot& RegistrySlot() const noexcept { return _state->registry; }
    // Per-step work pending besides the transform check: moves (1), a velocity to restore (2), frozen
    // axes (4). The world skips bodies without any that sleep and were not moved.
    std::uint8_t StepFlags() const noexcept;
    // False while the body is going away (colliders then look further up for a body).
    bool AcceptsColliders() const noexcept { return !_state->dying && !IsBeingDestroyed(); }

    struct State {
        b2Body* body = nullptr;
        Transform* transform = nullptr;
        StableListSlot registry;  // the physics world's registry
        std::vector<Collider2D*> colliders;
        std::optional<Vector2> moveTarget;
        std::optional<float> moveRotation;
        bool restoreVelocity = false;
        Vector2 savedVelocity;
        float savedAngularVelocity = 0.0f;
        Vector2 frozenPosition;
        bool dying = false;
    };

    void CreateBody();
    void DestroyBody();
    void ApplyDamping();
    void RememberFrozenPosition();
    void ReattachColliders();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    bool _useAutoMass = false;
    bool _bullet = false;
    float _mass = 1.0f;
    std::optional<Vector2> _centerOfMass;
    std::optional<float> _inertia;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::None;
    std::shared_ptr<PhysicsMaterial2D> _material;
    // Kept while there is no Box2D body (inactive object), applied when it is made.
    Vector2 _velocity;
    float _angularVelocity = 0.0f;
    NotCopied<State> _state;
};

}  // namespace engine

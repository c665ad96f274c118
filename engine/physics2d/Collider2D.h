#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/StableList.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/NotCopied.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Rigidbody2D;
class IContactListener2D;
struct ContactPoint2D;

// The base of every 2D shape on an object. While the object is active and the collider enabled it
// has fixtures in the world: on the body of the nearest Rigidbody2D at or above its object, or on a
// static body of its own when there is none. Its layer is the object's layer (read before each
// step). A disabled or inactive collider has no fixtures, so it neither collides nor is found.
// Subclasses describe their shapes in the object's local space; this class places them on the body.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool IsTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    const Vector2& Offset() const noexcept { return _offset; }
    void SetOffset(const Vector2& offset);
    float Density() const noexcept { return _density; }
    void SetDensity(float density);

    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const noexcept { return _material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // The values in force: the collider's material, else its body's, else the defaults.
    float Friction() const;
    float Bounciness() const;

    // The body this collider moves with (nullptr for a static collider without one).
    Rigidbody2D* AttachedRigidbody() const noexcept;
    // World-space box around the shapes (zero size at the object's position when not in the world).
    Bounds GetBounds() const;
    bool OverlapPoint(const Vector2& point) const;
    // The nearest point of the shapes to the position (the position itself when inside).
    Vector2 ClosestPoint(const Vector2& position) const;

    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(LayerMask mask = LayerMask::Everything()) const;
    // Touching any collider the filter lets through.
    bool IsTouching(const ContactFilter2D& filter) const;
    std::size_t GetContacts(std::span<Collider2D*> results) const;
    std::size_t GetContacts(const ContactFilter2D& filter, std::span<Collider2D*> results) const;
    std::size_t GetContacts(std::span<ContactPoint2D> results) const;
    // Colliders whose shapes overlap this one's now (by geometry, whatever the layer matrix says).
    std::size_t Overlap(const ContactFilter2D& filter, std::span<Collider2D*> results) const;

    // --- Life cycle ------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

    // One receiver of this collider's contacts (the physics world copies them while it delivers).
    struct Listener {
        IContactListener2D* target;
        Ref<Object> alive;  // the component behind it, to skip one destroyed by an earlier handler
    };

protected:
    friend class PhysicsWorld2D;
    friend class PhysicsProbe;
    friend class Rigidbody2D;
    friend class Joint2D;
    friend class Physics2D;
    // --- Physics layer (the world, the bodies and the shapes themselves only) ----------------
    std::span<b2Fixture* const> Fixtures() const noexcept { return {_state->fixtures}; }
    b2Body* B2Body() const noexcept { return _state->body; }
    // Rebuilds the fixtures from the current shape and attachment (after a shape change or when the
    // body under it appears or goes away).
    void Rebuild();
    void DestroyFixtures();
    // Drops the links to a body that is going away without touching Box2D.
    void ForgetBody() noexcept;
    void ForgetFixture(b2Fixture* fixture) noexcept;
    // The body this collider should move with: the nearest live Rigidbody2D at or above its object.
    Rigidbody2D* ResolveBody() const;
    bool HasOwnBody() const noexcept { return _state->ownBody != nullptr; }
    // An own static body follows the moved transform (before a step).
    void FollowTransform();
    // Lists the collider for stay events when it has fixtures and listeners (after a component
    // change on its object or its body's object).
    void RefreshListening();
    // Components to call for this collider's contacts (own object, then the body's object).
    std::span<const Listener> Listeners();
    StableListSlot& RegistrySlot() noexcept { return _state->registry; }
    const StableListSlot& RegistrySlot() const noexcept { return _state->registry; }
    StableListSlot& OwnStaticSlot() noexcept { return _state->ownStatic; }
    std::size_t& ListenIndex() noexcept { return _state->listenIndex; }
    std::size_t ListenIndex() const noexcept { return _state->listenIndex; }
    void ApplyMaterial();

    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    // Receives the shapes in body space.
    class ShapeSink {
    public:
        virtual ~ShapeSink() = default;
        virtual void Add(const b2Shape& shape) = 0;
    };
    // Maps the object's local points into the space of the body the fixtures go on.
    class LocalToBody {
    public:
        Vector2 Point(const Vector2& local) const;
        // A length in local space scaled like the object (largest axis scale).
        float Length(float local) const;
        Vector2 scaleXY{1.0f, 1.0f};
        float cosA = 1.0f;
        float sinA = 0.0f;
        Vector2 translation;
    };
    // Subclasses emit their shapes (offset already included by them) through the mapping.
    virtual void BuildShapes(const LocalToBody& map, ShapeSink& sink) const = 0;
    // Subclasses call this after a change of their shape.
    void ShapeChanged() { Rebuild(); }

private:
    struct State {
        b2Body* body = nullptr;
        b2Body* ownBody = nullptr;
        Rigidbody2D* attached = nullptr;
        std::vector<b2Fixture*> fixtures;
        StableListSlot registry;   // the physics world's registry
        StableListSlot ownStatic;  // its colliders with their own static body
        std::vector<Listener> listeners;
        // What the listener list was read from: component versions of the own and body objects.
        std::uint64_t listenedOwnVersion = 0;
        std::uint64_t listenedBodyVersion = 0;
        const GameObject* listenedBodyObject = nullptr;
        // GameObject::LastComponentsVersion and the body when the list was last checked: while
        // neither changed, no version above can have changed either.
        std::uint64_t listenCheckedAt = 0;
        const Rigidbody2D* listenCheckedBody = nullptr;
        std::size_t listenIndex = static_cast<std::size_t>(-1);
        bool building = false;
    };

    bool InWorld() const noexcept;
    void Attach();
    void CreateFixtures();
    LocalToBody BodyMapping() const;
    void RefreshListeners();

    bool _isTrigger = false;
    Vector2 _offset;
    float _density = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> _material;
    NotCopied<State> _state;
};

}  // namespace engine

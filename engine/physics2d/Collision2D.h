#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// A collision as one side receives it. `Collider()` is the other side's collider (the one that hit
// the receiver) and `OtherCollider()` the receiver's own, as are the points' colliders; so the first
// contact's other collider is always the receiver's own piece. Built by the physics layer for each
// enter, stay and exit it delivers; exits carry no contact points.
class Collision2D {
public:
    static constexpr std::size_t MaxContacts = 2;

    Collider2D* Collider() const noexcept { return _collider.Get(); }
    Collider2D* OtherCollider() const noexcept { return _otherCollider.Get(); }
    Rigidbody2D* Rigidbody() const noexcept { return _rigidbody.Get(); }
    Rigidbody2D* OtherRigidbody() const noexcept { return _otherRigidbody.Get(); }
    // The other side's object and transform (nullptr once it is gone).
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    // Velocity of the other side's body minus the own one's, before the solver ran.
    const Vector2& RelativeVelocity() const noexcept { return _relativeVelocity; }
    bool Enabled() const noexcept { return _enabled; }

    std::size_t ContactCount() const noexcept { return _contactCount; }
    const ContactPoint2D& GetContact(std::size_t index) const;
    std::span<const ContactPoint2D> Contacts() const noexcept { return {_contacts.data(), _contactCount}; }
    // Copies up to the buffer's size; returns how many were written.
    std::size_t GetContacts(std::span<ContactPoint2D> buffer) const noexcept;

private:
    friend class PhysicsWorld2D;

    Ref<engine::Collider2D> _collider;
    Ref<engine::Collider2D> _otherCollider;
    Ref<engine::Rigidbody2D> _rigidbody;
    Ref<engine::Rigidbody2D> _otherRigidbody;
    Vector2 _relativeVelocity;
    bool _enabled = true;
    std::array<ContactPoint2D, MaxContacts> _contacts{};
    std::size_t _contactCount = 0;
};

}  // namespace engine

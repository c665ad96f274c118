/*
 * Resolves the handles of a delivered collision or ray hit to scene objects, and hands out the
 * stored contact points by index or by copy.
 */
#include "engine/physics2d/Collision2D.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* Collision2D::GetGameObject() const {
    Collider2D* other = _collider.Get();
    return other != nullptr ? &other->GetGameObject() : nullptr;
}

Transform* Collision2D::GetTransform() const {
    Collider2D* other = _collider.Get();
    return other != nullptr ? &other->GetTransform() : nullptr;
}

const ContactPoint2D& Collision2D::GetContact(std::size_t index) const {
    // Checked against the filled count, not the array's size: with one point stored, index 1 lies
    // inside the array but throws.
    if (index >= _contactCount) {
        throw ArgumentOutOfRangeException("index");
    }
    return _contacts[index];
}

std::size_t Collision2D::GetContacts(std::span<ContactPoint2D> buffer) const noexcept {
    // Two contacts into a buffer of one copy the first and return 1.
    const std::size_t count = std::min(buffer.size(), _contactCount);
    std::copy_n(_contacts.begin(), count, buffer.begin());
    return count;
}

Transform* RaycastHit2D::GetTransform() const {
    Collider2D* hit = collider.Get();
    return hit != nullptr ? &hit->GetTransform() : nullptr;
}

}  // namespace engine

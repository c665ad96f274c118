#pragma once

#include <cstddef>
#include <span>

class b2Contact;

namespace engine {
struct ContactPoint2D;
}

namespace engine::physics2d {

// Fills the geometry of a touching contact's points as one side sees it (`ownIsA`: the receiver is
// fixture A): the normal points from the other side into the receiver, velocities are the other
// side's point velocity minus the receiver's, impulses are the last step's. Returns how many points
// were written (at most points.size()); the handle fields are the caller's to set.
std::size_t FillContactPoints(const b2Contact& contact, bool ownIsA, std::span<ContactPoint2D> points);

}  // namespace engine::physics2d

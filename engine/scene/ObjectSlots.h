#pragma once

#include <cstdint>

namespace engine {

class Object;

// One liveness cell per live engine object. Cells are never freed (they are recycled with a new
// generation, or retired when that would wrap), so a handle may keep a pointer to its cell forever and test
// liveness with one load and one compare.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    ObjectSlot* nextFree = nullptr;
};

// The pool of liveness cells behind every Ref. Main thread only; driven by Object's constructor and
// destructor.
class ObjectSlots {
public:
    // The cell of every empty handle. Its generation never matches a handle's generation 0.
    static inline ObjectSlot nullSlot{nullptr, 1, nullptr};

    static ObjectSlot* Acquire(Object* object);
    // Marks the cell dead (every handle to it tests false from now on) and recycles it with the next
    // generation. A cell whose generation would wrap is retired instead, never handed out again, so
    // a stale handle can never match a later object.
    static void Release(ObjectSlot* slot);
    static std::uint32_t LiveCount();
    static std::uint32_t RetiredCount();
};

}  // namespace engine

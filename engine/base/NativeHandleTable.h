#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Shared objects handed to native code as pointer-sized values. A value keeps its object alive
// until it is freed; it is never 0, and it carries the generation of its slot, so a value that was
// freed (even after its slot was used again) or that this table never gave out reads as none.
// Thread-safe.
template <class T>
class NativeHandleTable {
public:
    using Value = std::uintptr_t;

    Value Allocate(std::shared_ptr<T> object) {
        std::lock_guard lock(mutex);
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        Slot& slot = slots[index];
        slot.object = std::move(object);
        return Encode(index, slot.generation);
    }

    // The object of a live value, else nullptr.
    std::shared_ptr<T> Target(Value value) const {
        std::lock_guard lock(mutex);
        const std::size_t index = Find(value);
        return index == None ? nullptr : slots[index].object;
    }

    // Frees a live value (its object is released); false for any other value.
    bool Free(Value value) {
        std::shared_ptr<T> released;
        {
            std::lock_guard lock(mutex);
            const std::size_t index = Find(value);
            if (index == None) {
                return false;
            }
            released = std::move(slots[index].object);
            ++slots[index].generation;
            freeSlots.push_back(static_cast<std::uint32_t>(index));
        }
        return true;
    }

    bool IsAllocated(Value value) const { return Target(value) != nullptr; }

    std::size_t Count() const {
        std::lock_guard lock(mutex);
        return slots.size() - freeSlots.size();
    }

private:
    struct Slot {
        std::shared_ptr<T> object;
        std::uint32_t generation = 1;
    };
    // The low bits hold the slot number plus one (so no value is 0), the high bits its generation.
    static constexpr unsigned IndexBits = sizeof(Value) >= 8 ? 32 : 16;
    static constexpr Value IndexMask = (Value(1) << IndexBits) - 1;

    static Value Encode(std::uint32_t index, std::uint32_t generation) {
        return (static_cast<Value>(generation) << IndexBits) | (static_cast<Value>(index) + 1);
    }
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    // The slot of a live value, or None.
    std::size_t Find(Value value) const {
        const Value number = value & IndexMask;
        if (number == 0 || number > slots.size()) {
            return None;
        }
        const std::size_t index = static_cast<std::size_t>(number - 1);
        const Slot& slot = slots[index];
        if (!slot.object || Encode(static_cast<std::uint32_t>(index), slot.generation) != value) {
            return None;
        }
        return index;
    }

    mutable std::mutex mutex;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

}  // namespace engine

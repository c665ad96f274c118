#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

// A weak handle to a scene object or component: the only way to keep a reference to one across
// calls or frames. It tests false once its object is destroyed (after the end-of-frame removal, not
// at the Destroy call), so "is it destroyed?" is always `!ref`. Copying is trivial; the test is one
// load and one compare. T may be an interface implemented by a component.
template <class T>
class Ref {
public:
    constexpr Ref() noexcept = default;
    constexpr Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept {
        if (object != nullptr) {
            const Object* base = ToObject(object);
            if (base != nullptr) {
                _slot = base->Slot();
                _generation = _slot->generation;
                _ptr = object;
            }
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
    noexcept : _slot(other._slot), _generation(other._generation), _ptr(other._ptr) {}

    explicit operator bool() const noexcept { return _slot->generation == _generation; }
    bool IsNull() const noexcept { return !static_cast<bool>(*this); }

    // The object, or nullptr once destroyed. Use the pointer within the current call only.
    T* Get() const noexcept { return *this ? _ptr : nullptr; }
    T* operator->() const {
        if (!*this) {
            Object::ThrowDestroyedReference();
        }
        return _ptr;
    }
    T& operator*() const { return *operator->(); }

    // The engine object behind the handle (for interface handles, the component), or nullptr.
    Object* GetObject() const noexcept { return *this ? _slot->object : nullptr; }

    // A handle of a more derived type when the object is one, else an empty handle.
    template <class U>
    Ref<U> As() const noexcept {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Identity: two handles are equal when they were taken from the same object (a destroyed
    // object's handles stay equal to each other and unequal to a live one).
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return _slot == other._slot && _generation == other._generation;
    }
    bool operator==(std::nullptr_t) const noexcept { return IsNull(); }
    bool operator==(const T* object) const noexcept { return Get() == object; }

    std::size_t Hash() const noexcept {
        return std::hash<const void*>()(_slot) ^ (static_cast<std::size_t>(_generation) << 1);
    }

private:
    template <class U>
    friend class Ref;

    // The cell pointer comes first: the check of copies (CopyCheck) finds handles by it.

    static const Object* ToObject(const T* object) noexcept {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object);
        } else {
            return dynamic_cast<const Object*>(object);
        }
    }

    ObjectSlot* _slot = &ObjectSlots::nullSlot;
    std::uint32_t _generation = 0;
    T* _ptr = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

// Handles to any engine object; used where the target type is only known at run time.
using ObjectRef = Ref<Object>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return ref.Hash(); }
};

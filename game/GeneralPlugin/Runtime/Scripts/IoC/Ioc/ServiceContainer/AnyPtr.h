#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

namespace detail {
// The run-time cast behind AnyPtr::As: views `object`, whose static type is `from` (a polymorphic
// class), as a `to`, or gives nullptr when the complete object has no unambiguous public `to` base.
void* DynamicCast(void* object, const std::type_info& from, const std::type_info& to) noexcept;
}  // namespace detail

// A shared reference to an object of any class: what the container stores and hands out before the
// caller says which contract it wants. As<T>() answers the object viewed as a T (any public base of
// its complete class, as dynamic_cast would) or nullptr; no registration of base classes is needed.
// Equality is object identity.
class AnyPtr {
public:
    AnyPtr() noexcept = default;
    AnyPtr(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
    template <class T>
    AnyPtr(std::shared_ptr<T> object) noexcept  // NOLINT(google-explicit-constructor)
    {
        using Bare = std::remove_cv_t<T>;
        if (!object) {
            return;
        }
        Bare* typed = const_cast<Bare*>(object.get());
        _static = &typeid(Bare);
        if constexpr (std::is_polymorphic_v<Bare>) {
            _dynamic = &typeid(*typed);
            _identity = dynamic_cast<const void*>(typed);
            _polymorphic = true;
        } else {
            _dynamic = _static;
            _identity = typed;
        }
        _object = std::shared_ptr<void>(std::move(object), static_cast<void*>(typed));
    }
    // A reference that does not own its object, for objects whose owner outlives every holder
    // (the container handing out itself).
    template <class T>
    static AnyPtr Unowned(T* object) noexcept {
        return AnyPtr(std::shared_ptr<T>(std::shared_ptr<void>(), object));
    }

    // A reference to an object owned elsewhere whose end can be observed (a scene object): `owner`
    // keeps `state` alive, and once `alive(state)` is false the reference counts as empty.
    template <class T>
    static AnyPtr Tracked(T* object, std::shared_ptr<const void> owner, const void* state,
                          bool (*alive)(const void*)) {
        AnyPtr result(std::shared_ptr<T>(std::move(owner), object));
        result._state = state;
        result._alive = alive;
        return result;
    }

    // The object as a T, sharing ownership, or nullptr when it is not one (or no longer exists).
    template <class T>
    std::shared_ptr<T> As() const noexcept {
        if (!*this) {
            return nullptr;
        }
        using Bare = std::remove_cv_t<T>;
        if (typeid(Bare) == *_static) {
            return std::shared_ptr<T>(_object, static_cast<Bare*>(_object.get()));
        }
        if constexpr (std::is_class_v<Bare>) {
            if (_polymorphic) {
                void* cast = detail::DynamicCast(_object.get(), *_static, typeid(Bare));
                if (cast != nullptr) {
                    return std::shared_ptr<T>(_object, static_cast<Bare*>(cast));
                }
            }
        }
        return nullptr;
    }
    template <class T>
    bool Is() const noexcept {
        return As<T>() != nullptr;
    }

    explicit operator bool() const noexcept {
        return _object != nullptr && (_alive == nullptr || _alive(_state));
    }
    // The address of the complete object; equal for every view of one object.
    const void* Identity() const noexcept { return _identity; }
    // The class the object was made as (its most derived class when it is polymorphic).
    Type RuntimeType() const { return _dynamic != nullptr ? Type::FromTypeInfo(*_dynamic) : Type(); }

    friend bool operator==(const AnyPtr& a, const AnyPtr& b) noexcept { return a._identity == b._identity; }
    friend bool operator==(const AnyPtr& a, std::nullptr_t) noexcept { return !a; }

private:
    std::shared_ptr<void> _object;
    const std::type_info* _static = nullptr;
    const std::type_info* _dynamic = nullptr;
    const void* _identity = nullptr;
    bool _polymorphic = false;
    const void* _state = nullptr;
    bool (*_alive)(const void*) = nullptr;
};

}  // namespace Modules::General::Ioc

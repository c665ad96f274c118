#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {

// A hook counts as overridden unless the type's hook is visibly the one of Behaviour itself; an
// override we cannot see (private, protected) is dispatched, which is always safe.
#define ENGINE_SCENE_HOOK_OVERRIDDEN(Hook)                                     \
    template <class T>                                                         \
    constexpr bool Overrides##Hook() {                                         \
        if constexpr (!std::is_base_of_v<Behaviour, T>) {                      \
            return false;                                                      \
        } else if constexpr (requires { &T::Hook; }) {                         \
            return !std::is_same_v<decltype(&T::Hook), void (Behaviour::*)()>; \
        } else {                                                               \
            return true;                                                       \
        }                                                                      \
    }
ENGINE_SCENE_HOOK_OVERRIDDEN(Start)
ENGINE_SCENE_HOOK_OVERRIDDEN(FixedUpdate)
ENGINE_SCENE_HOOK_OVERRIDDEN(Update)
ENGINE_SCENE_HOOK_OVERRIDDEN(LateUpdate)
#undef ENGINE_SCENE_HOOK_OVERRIDDEN

}  // namespace detail

template <class T>
constexpr std::uint8_t HookMaskOf() {
    return (detail::OverridesStart<T>() ? HookStart : 0) |
           (detail::OverridesFixedUpdate<T>() ? HookFixedUpdate : 0) |
           (detail::OverridesUpdate<T>() ? HookUpdate : 0) |
           (detail::OverridesLateUpdate<T>() ? HookLateUpdate : 0);
}

// The copy helper every concrete component derives through: `class Gun : public ComponentT<Gun>` or
// `class Rifle : public ComponentT<Rifle, Gun>`. Instantiate copies the component with Derived's copy
// constructor (so every field, including Ref fields, is copied), then calls ListRefs to remap the
// references that lead into the copied hierarchy. A component with members that cannot be copied
// (events, owned resources) writes its own copy constructor.
template <class Derived, class Base = Behaviour>
class ComponentT : public Base {
    static_assert(std::is_base_of_v<Component, Base>, "ComponentT needs a component base");

public:
    using Base::Base;

    std::size_t ObjectSize() const noexcept override { return sizeof(Derived); }

protected:
    ComponentT() = default;
    ComponentT(const ComponentT&) = default;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/base/Type.h"

namespace engine {

namespace detail {

template <class T>
std::string CastTargetName() {
    if constexpr (RegisteredType<T>) {
        return TypeOf<T>().DisplayName(true);
    } else {
        return DisplayNameOf(typeid(T), true);
    }
}

template <class T, class U>
[[noreturn]] void ThrowInvalidCast(const U& object) {
    const std::type_info& actual = std::is_polymorphic_v<U> ? typeid(object) : typeid(U);
    throw InvalidCastException("Unable to cast object of type '" + DisplayNameOf(actual, true) +
                               "' to type '" + CastTargetName<T>() + "'.");
}

}  // namespace detail

// Checked conversion of an object to another class of its hierarchy. Nothing converts to nothing; an
// object of another class raises InvalidCastException naming both types.
template <class T, class U>
T* Cast(U* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<U>>) {
        return object;
    } else {
        static_assert(std::is_polymorphic_v<U>, "a down- or cross-cast needs a polymorphic source type");
        if (auto* result = dynamic_cast<T*>(object)) {
            return result;
        }
        detail::ThrowInvalidCast<T>(*object);
    }
}

template <class T, class U>
T& Cast(U& object) {
    return *Cast<T>(&object);
}

template <class T, class U>
std::shared_ptr<T> Cast(const std::shared_ptr<U>& object) {
    return std::shared_ptr<T>(object, Cast<T>(object.get()));
}

// Like Cast, but answers nullptr instead of raising for an object of another class.
template <class T, class U>
T* As(U* object) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<U>>) {
        return object;
    } else {
        return dynamic_cast<T*>(object);
    }
}

}  // namespace engine

/*
 * Offers checks that return quietly when they hold and throw when they do not. The null checks are
 * templates, so they accept any object pointer; they compare inline and pass a failure to the
 * non-template helpers, which keeps the text building and throwing out of each instantiation. The
 * shared_ptr forms unwrap to the raw pointer forms and take no ownership.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Assertions/AssertionException.h"

namespace Assertions {

// Checks that raise AssertionException with the given message, or with a default one that shows the
// expected and the actual value.
class Assert {
public:
    using Message = std::optional<std::string_view>;

    static void IsTrue(bool condition, Message message = std::nullopt);
    template <class T>
    static void IsNull(const T* object, Message message = std::nullopt) {
        // ObjectText dereferences the pointer, so it may only be called once the pointer is known
        // not to be null.
        if (object != nullptr) {
            FailNotNull(ObjectText(object), message);
        }
    }
    template <class T>
    static void IsNull(const std::shared_ptr<T>& object, Message message = std::nullopt) {
        IsNull(object.get(), message);
    }
    template <class T>
    static void IsNotNull(const T* object, Message message = std::nullopt) {
        if (object == nullptr) {
            FailNull(message);
        }
    }
    template <class T>
    static void IsNotNull(const std::shared_ptr<T>& object, Message message = std::nullopt) {
        IsNotNull(object.get(), message);
    }
    static void AreEquals(int expected, int actual, Message message = std::nullopt);
    [[noreturn]] static void Throw(Message message = std::nullopt);

private:
    // What the object prints as: the name of its class.
    template <class T>
    static std::string ObjectText(const T* object) {
        // For a polymorphic class, typeid of the dereferenced pointer gives the run-time class: a
        // Base pointer to a Derived object prints Derived. Other classes can only show the static
        // type T.
        if constexpr (std::is_polymorphic_v<T>) {
            return engine::DisplayNameOf(typeid(*object), true);
        } else {
            return engine::DisplayNameOf(typeid(T), true);
        }
    }
    [[noreturn]] static void FailNotNull(const std::string& actual, Message message);
    [[noreturn]] static void FailNull(Message message);
};

}  // namespace Assertions

#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/BindingFlags.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/MemberInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectedDelegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/TypeMembers.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Reflection {

namespace detail {

template <class T>
struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable<engine::Delegate<T>> : std::true_type {};
template <class T>
struct IsNullable<std::function<T>> : std::true_type {};

template <class T>
struct OptionalOf {
    using type = void;
};
template <class T>
struct OptionalOf<std::optional<T>> {
    using type = T;
};

}  // namespace detail

// Reads and writes fields and properties by name and makes typed delegates to methods and property
// accessors, over the members that modules registered with Register<T>() (see TypeMembers). Types
// are Ioc::Type, objects Ioc::AnyPtr (none for static members). With an object the lookups see
// instance members, without one static members, public or not. Any thread once registration is over.
class ReflectionHelper {
public:
    template <class Owner>
    static TypeMembers<Owner> Register() {
        return TypeMembers<Owner>();
    }
    // Forgets every registration (tests).
    static void Clear();

    // The registered field (or property), or none for an empty type or an unknown name.
    static const FieldInfo* GetFieldInfo(Ioc::Type type, const Ioc::AnyPtr& object,
                                         std::string_view fieldName);
    static const PropertyInfo* GetPropertyInfo(Ioc::Type type, const Ioc::AnyPtr& object,
                                               std::string_view propertyName);
    static const MethodInfo* GetMethodInfo(Ioc::Type type, std::string_view methodName, BindingFlags flags);
    // The fields registered on `type` itself that `flags` let through, in the order of registration
    // (a base type's fields are on the base type).
    static std::vector<const FieldInfo*> GetFields(Ioc::Type type, BindingFlags flags);

    // The base type registered with TypeMembers::Base, or an empty type.
    static Ioc::Type GetBaseType(Ioc::Type type);
    // Whether `type` is `ancestor` or has it among its registered base types.
    static bool IsSameOrDerived(Ioc::Type type, Ioc::Type ancestor);
    // `object` viewed as its registered base type `ancestor`, going up from its run-time type (so
    // that members of a base reach objects of a class that is not polymorphic); the object itself
    // when the chain does not lead there.
    static Ioc::AnyPtr ViewAs(const Ioc::AnyPtr& object, Ioc::Type ancestor);

    // The value as a T: a missing member gives the empty T for a nullable T (pointers, shared_ptr,
    // optional, delegates) and NullReferenceException otherwise; a value of another type is an
    // InvalidCastException (std::optional<V> accepts a V).
    template <class T>
    static T GetFieldValue(Ioc::Type type, const Ioc::AnyPtr& object, std::string_view fieldName) {
        return Convert<T>(GetFieldInfo(type, object, fieldName), object);
    }
    template <class T>
    static T GetPropertyValue(Ioc::Type type, const Ioc::AnyPtr& object, std::string_view propertyName) {
        return Convert<T>(GetPropertyInfo(type, object, propertyName), object);
    }

    // Writes when the member exists (a missing one is ignored); InvalidCastException for a value
    // that does not hold the member's type.
    template <class V>
    static void SetFieldValue(Ioc::Type type, const Ioc::AnyPtr& object, std::string_view fieldName,
                              V value) {
        if (const FieldInfo* field = GetFieldInfo(type, object, fieldName)) {
            field->SetValue(object, std::any(std::move(value)));
        }
    }
    template <class V>
    static void SetPropertyValue(Ioc::Type type, const Ioc::AnyPtr& object, std::string_view propertyName,
                                 V value) {
        if (const PropertyInfo* property = GetPropertyInfo(type, object, propertyName)) {
            property->SetValue(object, std::any(std::move(value)));
        }
    }

    // T is engine::Delegate<Sig>. The named method bound to `instance` (none for a static method).
    // A missing method, another signature or an instance method without an object is a bind
    // failure: an empty delegate, or ArgumentException with throwOnBindFailure.
    template <class T>
    static T CreateDelegateToMethod(Ioc::Type type, std::string_view methodName, BindingFlags flags,
                                    bool throwOnBindFailure, const Ioc::AnyPtr& instance = nullptr) {
        const MethodInfo* method = GetMethodInfo(type, methodName, flags);
        if (method == nullptr) {
            return BindFailure<T>(throwOnBindFailure, "Method not found.");
        }
        if (!method->IsStatic() && !instance) {
            return BindFailure<T>(throwOnBindFailure, "Cannot bind an instance method without a target.");
        }
        return Bind<T>(method->bindMethod, instance, throwOnBindFailure);
    }
    // The getter or setter of the named property bound to `object`. The property must exist
    // (NullReferenceException); a signature that does not fit is a bind failure.
    template <class T>
    static T CreateDelegateToPropertyGet(Ioc::Type type, const Ioc::AnyPtr& object,
                                         std::string_view propertyName, bool throwOnBindFailure) {
        return Bind<T>(RequireProperty(type, object, propertyName).bindGetter, object, throwOnBindFailure);
    }
    template <class T>
    static T CreateDelegateToPropertySet(Ioc::Type type, const Ioc::AnyPtr& object,
                                         std::string_view propertyName, bool throwOnBindFailure) {
        return Bind<T>(RequireProperty(type, object, propertyName).bindSetter, object, throwOnBindFailure);
    }
    // The named static method as a delegate of its own signature; an empty one when there is none.
    static ReflectedDelegate CreateDelegateToMethod(Ioc::Type type, std::string_view methodName,
                                                    BindingFlags flags);

private:
    static const PropertyInfo& RequireProperty(Ioc::Type type, const Ioc::AnyPtr& object,
                                               std::string_view name);

    template <class T>
    static T BindFailure(bool throwOnBindFailure, const char* reason) {
        if (throwOnBindFailure) {
            throw engine::ArgumentException(std::string("Cannot bind to the target method: ") + reason);
        }
        return T();
    }

    template <class T>
    static T Bind(const std::any& binder, const Ioc::AnyPtr& object, bool throwOnBindFailure) {
        const auto* bind = std::any_cast<std::function<T(const Ioc::AnyPtr&)>>(&binder);
        if (bind == nullptr) {
            return BindFailure<T>(throwOnBindFailure, "the signature does not match.");
        }
        try {
            return (*bind)(object);
        } catch (const engine::ArgumentException&) {
            if (throwOnBindFailure) {
                throw;
            }
            return T();
        }
    }

    template <class T>
    static T Convert(const MemberInfo* member, const Ioc::AnyPtr& object) {
        if (member == nullptr) {
            if constexpr (detail::IsNullable<T>::value) {
                return T();
            } else {
                throw engine::NullReferenceException();
            }
        }
        const std::any value = member->GetValue(object);
        if (const T* typed = std::any_cast<T>(&value)) {
            return *typed;
        }
        using Inner = typename detail::OptionalOf<T>::type;
        if constexpr (!std::is_void_v<Inner>) {
            if (const Inner* inner = std::any_cast<Inner>(&value)) {
                return T(*inner);
            }
        }
        throw engine::InvalidCastException();
    }
};

}  // namespace Modules::General::Reflection

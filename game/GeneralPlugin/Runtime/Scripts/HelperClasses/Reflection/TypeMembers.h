#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentWriter.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/MemberInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Reflection {

namespace detail {

// Adds a member to the registry entry of `type`; a second member of the same kind and name replaces
// the first.
void AddMember(Ioc::Type type, MemberInfo member);
// Records `base` as the base type of `type`; `upcast` views an object of `type` as a `base`.
void SetBase(Ioc::Type type, Ioc::Type base, std::function<Ioc::AnyPtr(const Ioc::AnyPtr&)> upcast);

template <class Owner>
std::shared_ptr<Owner> RequireOwner(const Ioc::AnyPtr& object, const std::string& member) {
    std::shared_ptr<Owner> owner = object.As<Owner>();
    if (!owner) {
        throw engine::ArgumentException("Member '" + member + "' is not defined on the target object.");
    }
    return owner;
}

template <class V>
V RequireValue(const std::any& value) {
    if (const V* typed = std::any_cast<V>(&value)) {
        return *typed;
    }
    throw engine::InvalidCastException();
}

// Whether values of V have a content form (engine::ContentWriter writes it, engine::ContentReader
// reads it back): numbers, enums, texts, JSON, math types, records with one field list
// for both directions, and optionals, shared pointers, lists and text-keyed maps of those.
template <class V>
struct ContentForm
    : std::bool_constant<
          std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string> ||
          std::is_same_v<V, engine::Json> || std::is_same_v<V, engine::Vector2> || std::is_same_v<V, engine::Vector2Int> ||
          std::is_same_v<V, engine::Vector3> || std::is_same_v<V, engine::Vector4> ||
          std::is_same_v<V, engine::Quaternion> || std::is_same_v<V, engine::Color> ||
          std::is_same_v<V, engine::Color32> ||
          (engine::ContentRecord<V> && std::is_default_constructible_v<V> &&
           (requires(V& value, engine::ContentWriter& writer) {
    value.ReadFields(writer);
} || requires(const V& value, engine::ContentWriter& writer) {
    value.WriteFields(writer);
}))> {};
template <class T>
struct ContentForm<std::optional<T>> : ContentForm<T> {};
template <class T>
struct ContentForm<std::shared_ptr<T>> : ContentForm<T> {};
template <class T, class A>
struct ContentForm<std::vector<T, A>> : ContentForm<T> {};
template <class A>
struct ContentForm<std::vector<bool, A>> : std::false_type {};
template <class T, class C, class A>
struct ContentForm<std::map<std::string, T, C, A>> : ContentForm<T> {};

template <class V>
void AddContentForm(MemberInfo& info) {
    if constexpr (ContentForm<V>::value) {
        info.toJson = [](const std::any& value) {
            return engine::ContentWriter().Write(RequireValue<V>(value));
        };
        info.fromJson = [source = "field " + info.Name()](const engine::Json& json) -> std::any {
            V value{};
            engine::ContentReader reader(source, json);
            reader.Read(value);
            return value;
        };
    }
}

}  // namespace detail

// Declares the members of Owner that ReflectionHelper may reach by name. C++ has no reflection, so
// a module lists exactly the members it will ask for, once at start-up; nothing else can be reached,
// and names that arrive as data can only ever select among these.
//   Reflection::ReflectionHelper::Register<Billing>()
//       .Field("clientId", &Billing::clientId)
//       .Method<void(std::string)>("Connect", &Billing::Connect);
// A derived type names its base with Base<B>() (its lookups then go on upward, see
// SerializeUtility), and a field may carry marker types: Field<Tracked>("coins", &Wallet::coins).
template <class Owner>
class TypeMembers {
public:
    // B is the direct base type of Owner.
    template <class B>
    TypeMembers& Base() {
        static_assert(std::is_base_of_v<B, Owner> && !std::is_same_v<B, Owner>, "B is not a base of Owner");
        detail::SetBase(Ioc::TypeOf<Owner>(), Ioc::TypeOf<B>(), [](const Ioc::AnyPtr& object) -> Ioc::AnyPtr {
            std::shared_ptr<Owner> owner = object.As<Owner>();
            return owner ? Ioc::AnyPtr(std::shared_ptr<B>(std::move(owner))) : Ioc::AnyPtr();
        });
        return *this;
    }

    // An instance field; Markers are the marker types it carries. Fields of a type with a content
    // form also read and write their value as JSON (MemberInfo::toJson, fromJson).
    template <class... Markers, class V>
    TypeMembers& Field(std::string name, V Owner::*field, MemberAccess access = MemberAccess::NonPublic) {
        MemberInfo info(MemberInfo::Kind::Field, name, typeid(V), false, access);
        info.markers = {Ioc::TypeOf<Markers>()...};
        detail::AddContentForm<V>(info);
        info.getter = [field, name](const Ioc::AnyPtr& object) -> std::any {
            return std::any((*detail::RequireOwner<Owner>(object, name)).*field);
        };
        info.setter = [field, name](const Ioc::AnyPtr& object, const std::any& value) {
            V typed = detail::RequireValue<V>(value);
            (*detail::RequireOwner<Owner>(object, name)).*field = std::move(typed);
        };
        detail::AddMember(Ioc::TypeOf<Owner>(), std::move(info));
        return *this;
    }

    template <class V>
    TypeMembers& StaticField(std::string name, V* variable, MemberAccess access = MemberAccess::NonPublic) {
        MemberInfo info(MemberInfo::Kind::Field, std::move(name), typeid(V), true, access);
        info.getter = [variable](const Ioc::AnyPtr&) -> std::any { return std::any(*variable); };
        info.setter = [variable](const Ioc::AnyPtr&, const std::any& value) {
            *variable = detail::RequireValue<V>(value);
        };
        detail::AddMember(Ioc::TypeOf<Owner>(), std::move(info));
        return *this;
    }

    // A property with a getter and, when `set` is given, a setter.
    template <class V>
    TypeMembers& Property(std::string name, std::function<V(Owner&)> get,
                          std::function<void(Owner&, V)> set = {},
                          MemberAccess access = MemberAccess::NonPublic) {
        MemberInfo info(MemberInfo::Kind::Property, name, typeid(V), false, access);
        if (get) {
            info.getter = [get, name](const Ioc::AnyPtr& object) -> std::any {
                return std::any(get(*detail::RequireOwner<Owner>(object, name)));
            };
            info.bindGetter = std::function<engine::Delegate<V()>(const Ioc::AnyPtr&)>(
                [get, name](const Ioc::AnyPtr& object) -> engine::Delegate<V()> {
                    std::shared_ptr<Owner> owner = detail::RequireOwner<Owner>(object, name);
                    return engine::Delegate<V()>([get, owner] { return get(*owner); });
                });
        }
        if (set) {
            info.setter = [set, name](const Ioc::AnyPtr& object, const std::any& value) {
                V typed = detail::RequireValue<V>(value);
                set(*detail::RequireOwner<Owner>(object, name), std::move(typed));
            };
            info.bindSetter = std::function<engine::Delegate<void(V)>(const Ioc::AnyPtr&)>(
                [set, name](const Ioc::AnyPtr& object) -> engine::Delegate<void(V)> {
                    std::shared_ptr<Owner> owner = detail::RequireOwner<Owner>(object, name);
                    return engine::Delegate<void(V)>(
                        [set, owner](V value) { set(*owner, std::move(value)); });
                });
        }
        detail::AddMember(Ioc::TypeOf<Owner>(), std::move(info));
        return *this;
    }

    // An instance method with the signature Sig (R(Args...)), callable through a bound delegate.
    template <class Sig, class M>
    TypeMembers& Method(std::string name, M method, MemberAccess access = MemberAccess::NonPublic) {
        return AddMethod<Sig>(std::move(name), method, access, static_cast<Sig*>(nullptr));
    }

    template <class Sig>
    TypeMembers& StaticMethod(std::string name, Sig* function,
                              MemberAccess access = MemberAccess::NonPublic) {
        MemberInfo info(MemberInfo::Kind::Method, std::move(name), typeid(Sig), true, access);
        info.bindMethod = std::function<engine::Delegate<Sig>(const Ioc::AnyPtr&)>(
            [function](const Ioc::AnyPtr&) { return engine::Delegate<Sig>(function); });
        info.makeReflected = [function] { return ReflectedDelegate(engine::Delegate<Sig>(function)); };
        detail::AddMember(Ioc::TypeOf<Owner>(), std::move(info));
        return *this;
    }

private:
    template <class Sig, class M, class R, class... Args>
    TypeMembers& AddMethod(std::string name, M method, MemberAccess access, R (*)(Args...)) {
        static_assert(std::is_invocable_r_v<R, M, Owner&, Args...>,
                      "the method does not have this signature");
        MemberInfo info(MemberInfo::Kind::Method, name, typeid(Sig), false, access);
        info.bindMethod = std::function<engine::Delegate<Sig>(const Ioc::AnyPtr&)>(
            [method, name](const Ioc::AnyPtr& object) -> engine::Delegate<Sig> {
                std::shared_ptr<Owner> owner = detail::RequireOwner<Owner>(object, name);
                return engine::Delegate<Sig>([method, owner](Args... args) -> R {
                    return std::invoke(method, *owner, std::forward<Args>(args)...);
                });
            });
        detail::AddMember(Ioc::TypeOf<Owner>(), std::move(info));
        return *this;
    }
};

}  // namespace Modules::General::Reflection

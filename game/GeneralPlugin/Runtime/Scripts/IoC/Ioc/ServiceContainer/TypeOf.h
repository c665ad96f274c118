/*
 * Builds one static record per C++ type, holding its type identity, its constructors and its link
 * to a list type, so that code without template arguments can construct and collect services.
 * TypeOf strips const and volatile and wraps the address of the record that MakeRecord builds on
 * first use. Constructors come from the type's own declaration or, failing that, from its default
 * constructor. Records reach related types through function pointers, so the record of a list or
 * an element is built when that pointer is called, not along with the first one.
 */
#pragma once

#include <array>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstructorInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

namespace detail {

// The owner check turns down a Constructors alias inherited from a base class: its OwnerType is
// the base, so a derived class without its own declaration is not built from the base's parameter
// lists.
template <class T>
concept DeclaresConstructors = requires {
    typename T::Constructors::OwnerType;
}
&&std::is_same_v<typename T::Constructors::OwnerType, T>;

template <class T, class... P>
struct ConstructorOf {
    // The array is a local static, so the parameter types' records are made on the first call
    // rather than when Info is initialised, and the returned span stays valid afterwards.
    static std::span<const Type> Parameters() {
        static const std::array<Type, sizeof...(P)> types{TypeOf<P>()...};
        return types;
    }
    static AnyPtr Invoke(std::span<const AnyPtr> arguments) {
        // Arguments are matched by position and not counted here, so the caller must pass at least
        // sizeof...(P) of them in declared order. For P = A, B this becomes
        // make_shared<T>(arguments[0].As<A>(), arguments[1].As<B>()).
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return AnyPtr(std::make_shared<T>(arguments[I].template As<P>()...));
        }
        (std::index_sequence_for<P...>{});
    }
    static constexpr ConstructorInfo Info{&Parameters, sizeof...(P), &Invoke};
};

template <class T, class C>
struct ConstructorFrom;
template <class T, class... P>
struct ConstructorFrom<T, Ctor<P...>> {
    static constexpr const ConstructorInfo& Info = ConstructorOf<T, P...>::Info;
};

template <class T, class Declaration>
struct ConstructorTable;
template <class T, class Owner, class... Ctors>
struct ConstructorTable<T, ConstructorList<Owner, Ctors...>> {
    static constexpr std::array<ConstructorInfo, sizeof...(Ctors)> Table{ConstructorFrom<T, Ctors>::Info...};
    static std::span<const ConstructorInfo> Get() { return Table; }
};

template <class T>
std::span<const ConstructorInfo> ConstructorsOf() {
    // The order of the cases matters: an abstract class offers nothing even if it declares
    // constructors, and a declaration wins over the default constructor. A class with neither gets
    // an empty span.
    if constexpr (!std::is_class_v<T> || std::is_abstract_v<T>) {
        return {};
    } else if constexpr (DeclaresConstructors<T>) {
        return ConstructorTable<T, typename T::Constructors>::Get();
    } else if constexpr (std::is_default_constructible_v<T>) {
        static constexpr std::array<ConstructorInfo, 1> table{ConstructorOf<T>::Info};
        return table;
    } else {
        return {};
    }
}

template <class T>
struct ListTraitsOf {
    using Element = typename ListOf<T>::Element;
    static const TypeRecord* ElementRecord();
    static AnyPtr Make(std::vector<AnyPtr>&& items) {
        auto list = std::make_shared<T>();
        list->reserve(items.size());
        for (const auto& item : items) {
            list->push_back(item.template As<Element>());
        }
        return AnyPtr(std::move(list));
    }
    static constexpr ListTraits Value{&ElementRecord, &Make};
};

template <class T>
const TypeRecord* MakeRecord() {
    static_assert(!std::is_class_v<T> || sizeof(T) > 0, "TypeOf needs a complete class");
    static const TypeRecord record = [] {
        TypeRecord r;
        r.info = &typeid(T);
        r.hash = typeid(T).hash_code();
        r.isAbstract = std::is_abstract_v<T>;
        if constexpr (ListOf<T>::value) {
            r.list = &ListTraitsOf<T>::Value;
        } else {
            // Only a type that is not a list names a list type. Without this split, taking the
            // address for ServiceList<T> would instantiate ServiceList<ServiceList<T>> and so on
            // without end.
            r.listType = &MakeRecord<ServiceList<T>>;
        }
        r.constructors = &ConstructorsOf<T>;
        return r;
    }();
    // The static initialiser makes Remember run once per type, after the record is complete; the
    // comma expression only supplies a value to store.
    static const bool remembered = (Remember(&record), true);
    (void)remembered;
    return &record;
}

// Defined after MakeRecord because the two templates refer to each other.
template <class T>
const TypeRecord* ListTraitsOf<T>::ElementRecord() {
    return MakeRecord<Element>();
}

}  // namespace detail

template <class T>
Type TypeOf() {
    return Type(detail::MakeRecord<std::remove_cv_t<T>>());
}

}  // namespace Modules::General::Ioc

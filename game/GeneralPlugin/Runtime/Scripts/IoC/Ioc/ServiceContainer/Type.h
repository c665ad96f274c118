#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Modules::General::Ioc {

class AnyPtr;
class ConstructorInfo;

// All registrations of a contract T, as a constructor parameter or a resolution request
// ("give me every IFoo"). The container resolves it to a list of every registration bound to T.
template <class T>
using ServiceList = std::vector<std::shared_ptr<T>>;

namespace detail {

struct TypeRecord;

// What a list type needs at run time: its element type and how to build one from resolved objects.
struct ListTraits {
    const TypeRecord* (*element)();
    AnyPtr (*make)(std::vector<AnyPtr>&& items);
};

struct TypeRecord {
    const std::type_info* info = nullptr;
    // Of the C++ type, so that every record of one type hashes alike.
    std::size_t hash = 0;
    // Made from a type_info alone, before (or without) TypeOf naming the type.
    bool bare = false;
    bool isAbstract = false;
    const ListTraits* list = nullptr;
    // The public constructors the container may call; empty for interfaces and abstract classes.
    std::span<const ConstructorInfo> (*constructors)() = nullptr;
    // ServiceList<this type>; null for list types themselves.
    const TypeRecord* (*listType)() = nullptr;
};

const TypeRecord* RecordFor(const std::type_info& info);
void Remember(const TypeRecord* record);

template <class T>
struct ListOf {
    static constexpr bool value = false;
};
template <class T>
struct ListOf<std::vector<std::shared_ptr<T>>> {
    static constexpr bool value = true;
    using Element = T;
};

}  // namespace detail

// A run-time type: the identity the container keys its registrations by, and the display name its
// messages print. Cheap to copy and compare; an empty Type stands for "no type". Made with TypeOf<T>()
// or, for the run-time class of an object, from its type_info.
class Type {
public:
    constexpr Type() noexcept = default;
    explicit Type(const detail::TypeRecord* record) noexcept : _record(record) {}
    // The type of a run-time class; types never named through TypeOf<T>() get a bare record.
    static Type FromTypeInfo(const std::type_info& info);

    bool IsEmpty() const noexcept { return _record == nullptr; }
    explicit operator bool() const noexcept { return _record != nullptr; }

    // Namespace-qualified with dots, generic arguments in angle brackets (the container's messages).
    std::string FullName() const;
    // The same without namespaces, e.g. "Dictionary<string, List<int>>".
    std::string Name() const;

    const std::type_info& Info() const;
    bool IsAbstract() const;
    // For ServiceList<T>, the type T; else an empty Type.
    Type ListElementType() const;
    // ServiceList<this type>; an empty Type for list types.
    Type ListType() const;
    // Builds a ServiceList of this list type's element from resolved objects.
    AnyPtr MakeList(std::vector<AnyPtr>&& items) const;
    std::span<const ConstructorInfo> Constructors() const;

    // A run-time class met before TypeOf named it has a second record; both stand for one type.
    friend bool operator==(Type a, Type b) noexcept {
        return a._record == b._record ||
               (a._record != nullptr && b._record != nullptr && a._record->hash == b._record->hash &&
                *a._record->info == *b._record->info);
    }
    std::size_t Hash() const noexcept { return _record != nullptr ? _record->hash : 0; }

private:
    // The full record of the type: a bare record defers to the one TypeOf made, once there is one.
    const detail::TypeRecord* Full() const;

    const detail::TypeRecord* _record = nullptr;
};

// The Type of T; defined in TypeOf.h.
template <class T>
Type TypeOf();

}  // namespace Modules::General::Ioc

template <>
struct std::hash<Modules::General::Ioc::Type> {
    std::size_t operator()(Modules::General::Ioc::Type type) const noexcept { return type.Hash(); }
};

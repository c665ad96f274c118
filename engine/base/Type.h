#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Type;

// How a type is described when it is registered; built by the factories below and turned into a Type
// by the registry. Generic arguments of a nested type's declaring type are not repeated here: the
// registry takes them from the declaring type.
class TypeSpec {
public:
    // A plain class, struct or enum.
    static TypeSpec Class(std::string_view ns, std::string_view name);
    // A constructed generic type, e.g. Generic("Game.Collections", "Map", {&TypeOf<int>(), ...}).
    static TypeSpec Generic(std::string_view ns, std::string_view name, std::vector<const Type*> arguments);
    // A type nested in `declaring`, with its own generic arguments (none for a plain nested type).
    static TypeSpec Nested(const Type& declaring, std::string_view name,
                           std::vector<const Type*> arguments = {});
    // An array of `element` with the given rank (1 for "[]", 2 for "[,]", ...).
    static TypeSpec Array(const Type& element, int rank = 1);
    // A language keyword type shown by its short name ("int", "string").
    static TypeSpec BuiltIn(std::string_view name);

    // Direct bases and implemented interfaces, for IsAssignableTo.
    TypeSpec& WithBases(std::vector<const Type*> bases);
    template <class... Bases>
    TypeSpec& WithBases();

private:
    friend class Type;
    friend class TypeRegistry;
    std::string _ns;
    std::string _name;
    const Type* _declaring = nullptr;
    std::vector<const Type*> _ownArguments;
    const Type* _element = nullptr;
    int _rank = 0;
    bool _builtIn = false;
    bool _genericParameter = false;
    std::vector<const Type*> _bases;
};

// Runtime identity and display name of a type, from an explicit registration. There is exactly one
// Type per registered type, so types compare by address. Display names are namespace-qualified with
// '.', nested types joined with '+', generic arguments in "<...>" and arrays as "[]" / "[,]".
class Type {
public:
    const std::string& Namespace() const { return _ns; }
    // Simple name; a generic type's name ends in "`" and its own argument count, e.g. "Map`2".
    const std::string& Name() const { return _name; }
    // Namespace, declaring types and name ("Game.Outer+Inner"); for a generic type, its display name.
    std::string FullName() const;
    std::string DisplayName(bool fullName = true, bool includeGenericParameterNames = false) const;

    const Type* DeclaringType() const { return _declaring; }
    bool IsNested() const { return _declaring != nullptr; }
    // Every generic argument, the declaring types' first (empty for a non-generic type).
    const std::vector<const Type*>& GenericArguments() const { return _arguments; }
    bool IsGenericType() const { return !_arguments.empty(); }
    bool IsGenericParameter() const { return _genericParameter; }
    bool IsArray() const { return _element != nullptr; }
    const Type* ElementType() const { return _element; }
    int ArrayRank() const { return _rank; }
    bool IsBuiltIn() const { return _builtIn; }
    const std::vector<const Type*>& BaseTypes() const { return _bases; }
    // True for the type itself and for every type reachable through its registered bases.
    bool IsAssignableTo(const Type& other) const;
    bool IsAssignableFrom(const Type& other) const { return other.IsAssignableTo(*this); }
    // The C++ type this describes, when there is one.
    const std::optional<std::type_index>& CppType() const { return _cpp; }

    // A generic parameter placeholder (e.g. "T") for open generic names.
    static const Type& GenericParameter(std::string_view name);

private:
    friend class TypeRegistry;
    Type(TypeSpec description, std::optional<std::type_index> cpp);
    void AppendName(std::string& out, bool fullName, bool parameterNames) const;
    void AppendGeneric(std::string& out, const std::vector<const Type*>& arguments, std::size_t count,
                       bool fullName, bool parameterNames) const;

    std::string _ns;
    std::string _name;
    const Type* _declaring = nullptr;
    std::vector<const Type*> _arguments;
    const Type* _element = nullptr;
    int _rank = 0;
    bool _builtIn = false;
    bool _genericParameter = false;
    std::vector<const Type*> _bases;
    std::optional<std::type_index> _cpp;
};

// Owns every Type and maps C++ types to them. Thread-safe.
class TypeRegistry {
public:
    // The Type for a C++ type: the registered one, or a new one made from `description`.
    static const Type& Intern(std::type_index cpp, TypeSpec description);
    // The Type of a C++ type that has been registered (through TypeOf or ENGINE_REGISTER_TYPE's
    // start-up hook), or nullptr.
    static const Type* Find(std::type_index cpp);
    // A Type without a C++ counterpart (arrays made at run time, generic parameters); interned by
    // display name so that equal descriptions give the same Type.
    static const Type& InternUnbound(TypeSpec description);
};

// Specialise to register a type: `static TypeSpec Describe()` returns its description.
// See ENGINE_REGISTER_TYPE for the common case.
template <class T>
struct TypeRegistration;

// A type may describe itself instead, with `static TypeSpec DescribeType()`; nested templates need this,
// since a partial specialisation cannot match them.
template <class T>
requires requires {
    T::DescribeType();
}
struct TypeRegistration<T> {
    static TypeSpec Describe() { return T::DescribeType(); }
};

template <class T>
concept RegisteredType = requires {
    TypeRegistration<T>::Describe();
};

template <RegisteredType T>
const Type& TypeOf() {
    static const Type& type = TypeRegistry::Intern(typeid(T), TypeRegistration<T>::Describe());
    return type;
}

template <class... Bases>
TypeSpec& TypeSpec::WithBases() {
    return WithBases(std::vector<const Type*>{&TypeOf<Bases>()...});
}

// The Type of an object's run-time class when that class is registered, else of its static type.
template <RegisteredType T>
const Type& GetType(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (const Type* dynamic = TypeRegistry::Find(typeid(object))) {
            return *dynamic;
        }
    }
    return TypeOf<T>();
}

// Display name for any C++ type id: the registered name, else the compiler's demangled name (only
// for messages about types nobody registered).
std::string DisplayNameOf(std::type_index cpp, bool fullName = true);

template <RegisteredType T>
std::string TypeName(bool fullName = true) {
    return TypeOf<T>().DisplayName(fullName);
}

namespace detail {
inline bool RegisterAtStartup(const Type& (*typeOf)()) {
    typeOf();
    return true;
}
// Specialised by ENGINE_REGISTER_TYPE; its initialisation enters the type into the registry.
template <class T>
inline const bool registeredAtStartup = false;
}  // namespace detail

// Built-in types.
#define ENGINE_BUILTIN_TYPE(CppType, ShortName)                             \
    template <>                                                             \
    struct TypeRegistration<CppType> {                                      \
        static TypeSpec Describe() { return TypeSpec::BuiltIn(ShortName); } \
    }
ENGINE_BUILTIN_TYPE(void, "void");
ENGINE_BUILTIN_TYPE(bool, "bool");
ENGINE_BUILTIN_TYPE(char, "char");
ENGINE_BUILTIN_TYPE(std::int8_t, "sbyte");
ENGINE_BUILTIN_TYPE(std::uint8_t, "byte");
ENGINE_BUILTIN_TYPE(std::int16_t, "short");
ENGINE_BUILTIN_TYPE(std::uint16_t, "ushort");
ENGINE_BUILTIN_TYPE(std::int32_t, "int");
ENGINE_BUILTIN_TYPE(std::uint32_t, "uint");
ENGINE_BUILTIN_TYPE(long, "long");
ENGINE_BUILTIN_TYPE(unsigned long, "ulong");
ENGINE_BUILTIN_TYPE(long long, "long");
ENGINE_BUILTIN_TYPE(unsigned long long, "ulong");
ENGINE_BUILTIN_TYPE(float, "float");
ENGINE_BUILTIN_TYPE(double, "double");
ENGINE_BUILTIN_TYPE(std::string, "string");
#undef ENGINE_BUILTIN_TYPE

// C++ arrays of unknown bound stand for one-dimensional arrays: TypeOf<int[]>() is "int[]".
template <RegisteredType T>
struct TypeRegistration<T[]> {
    static TypeSpec Describe() { return TypeSpec::Array(TypeOf<T>(), 1); }
};

}  // namespace engine

// Registers a non-template type at global scope:
//   ENGINE_REGISTER_TYPE(Game::Weapons::Gun, "Game.Weapons", "Gun", Game::Weapons::WeaponBase)
// The optional trailing arguments are its registered bases and interfaces. The type is also entered
// at start-up so that GetType finds it from a base pointer.
#define ENGINE_REGISTER_TYPE(CppType, Namespace, Name, ...)              \
    template <>                                                          \
    struct engine::TypeRegistration<CppType> {                           \
        static engine::TypeSpec Describe() {                             \
            auto description = engine::TypeSpec::Class(Namespace, Name); \
            description.WithBases<__VA_ARGS__>();                        \
            return description;                                          \
        }                                                                \
    };                                                                   \
    template <>                                                          \
    inline const bool engine::detail::registeredAtStartup<CppType> =     \
        engine::detail::RegisterAtStartup(&engine::TypeOf<CppType>)

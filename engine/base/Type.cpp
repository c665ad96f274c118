/*
 * Describes types at run time and gives each registered one a stable address. A TypeSpec factory
 * collects the parts, the Type constructor turns them into a finished object, and TypeRegistry
 * stores it under its C++ type or, if it has none, under its display name. Types refer to each
 * other by plain pointer and are compared by address, so they should come from the registry.
 * Display names are built by recursion through elements, declaring types and arguments.
 */
#include "engine/base/Type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// owned keeps the Type objects and both maps only borrow them. Nothing is erased, so a returned
// reference stays valid when either container grows. mutex guards all three.
struct RegistryData {
    std::mutex mutex;
    std::deque<std::unique_ptr<Type>> owned;
    std::unordered_map<std::type_index, const Type*> byCpp;
    std::unordered_map<std::string, const Type*> unbound;
};

RegistryData& Data() {
    static RegistryData data;
    return data;
}

}  // namespace

TypeSpec TypeSpec::Class(std::string_view ns, std::string_view name) {
    TypeSpec description;
    description._ns = ns;
    description._name = name;
    return description;
}

TypeSpec TypeSpec::Generic(std::string_view ns, std::string_view name, std::vector<const Type*> arguments) {
    TypeSpec description = Class(ns, name);
    // The suffix counts only the type's own arguments: "List" with one becomes "List`1".
    // AppendGeneric later cuts the name at this mark.
    if (!arguments.empty()) {
        description._name += "`" + std::to_string(arguments.size());
    }
    description._ownArguments = std::move(arguments);
    return description;
}

TypeSpec TypeSpec::Nested(const Type& declaring, std::string_view name, std::vector<const Type*> arguments) {
    TypeSpec description = Generic(declaring.Namespace(), name, std::move(arguments));
    // Stored by address, so the declaring type must outlive the new one.
    description._declaring = &declaring;
    return description;
}

TypeSpec TypeSpec::Array(const Type& element, int rank) {
    TypeSpec description;
    description._element = &element;
    // Ranks below 1 count as 1, which keeps the "rank - 1" comma counts from going negative.
    description._rank = rank < 1 ? 1 : rank;
    return description;
}

TypeSpec TypeSpec::BuiltIn(std::string_view name) {
    TypeSpec description = Class({}, name);
    description._builtIn = true;
    return description;
}

TypeSpec& TypeSpec::WithBases(std::vector<const Type*> bases) {
    _bases.insert(_bases.end(), bases.begin(), bases.end());
    return *this;
}

Type::Type(TypeSpec description, std::optional<std::type_index> cpp)
    : _ns(std::move(description._ns)),
      _name(std::move(description._name)),
      _declaring(description._declaring),
      _element(description._element),
      _rank(description._rank),
      _builtIn(description._builtIn),
      _genericParameter(description._genericParameter),
      _bases(std::move(description._bases)),
      _cpp(cpp) {
    // Outer arguments come first, then the type's own: an Inner with B inside an Outer with A
    // holds [A, B]. AppendGeneric relies on this order.
    if (_declaring != nullptr) {
        _arguments = _declaring->GenericArguments();
    }
    _arguments.insert(_arguments.end(), description._ownArguments.begin(), description._ownArguments.end());
    if (_element != nullptr) {
        _name = _element->Name() + "[" + std::string(static_cast<std::size_t>(_rank - 1), ',') + "]";
        _ns = _element->Namespace();
    }
}

std::string Type::FullName() const {
    // These forms are spelled by AppendName, which calls back to FullName only for types that fail
    // this test, so the two do not recurse endlessly.
    if (IsGenericType() || IsArray() || _builtIn) {
        return DisplayName(true);
    }
    if (_declaring != nullptr) {
        return _declaring->FullName() + "+" + _name;
    }
    return _ns.empty() ? _name : _ns + "." + _name;
}

std::string Type::DisplayName(bool fullName, bool includeGenericParameterNames) const {
    std::string out;
    AppendName(out, fullName, includeGenericParameterNames);
    return out;
}

void Type::AppendName(std::string& out, bool fullName, bool parameterNames) const {
    if (IsGenericType()) {
        AppendGeneric(out, _arguments, _arguments.size(), fullName, parameterNames);
    } else if (IsArray()) {
        const Type* inner = this;
        while (inner->IsArray()) {
            inner = inner->_element;
        }
        inner->AppendName(out, fullName, parameterNames);
        // Ranks are written from the outermost array inwards, after the innermost element: a rank
        // 1 array whose elements are rank 2 arrays of X prints as "X[][,]".
        for (const Type* level = this; level->IsArray(); level = level->_element) {
            out += '[';
            out.append(static_cast<std::size_t>(level->_rank - 1), ',');
            out += ']';
        }
    } else if (_builtIn) {
        out += _name;
    } else if (_genericParameter) {
        if (parameterNames) {
            out += _name;
        }
    } else {
        out += fullName ? FullName() : _name;
    }
}

// Writes this level's share of one flat argument list: entries below offset belong to the
// declaring types, and those from offset to count are its own. For Inner`1 in N.Outer`1 with [A,
// B], the outer call gets count 1 and writes "N.Outer<A>", then this level adds "+Inner<B>".
// Without fullName only "Inner<B>" is written.
void Type::AppendGeneric(std::string& out, const std::vector<const Type*>& arguments, std::size_t count,
                         bool fullName, bool parameterNames) const {
    const std::size_t offset = _declaring != nullptr ? _declaring->_arguments.size() : 0;
    if (fullName) {
        if (_declaring != nullptr) {
            _declaring->AppendGeneric(out, arguments, offset, fullName, parameterNames);
            out += '+';
        } else if (!_ns.empty()) {
            out += _ns;
            out += '.';
        }
    }
    const std::size_t accent = _name.find('`');
    // No mark means the type adds no arguments of its own, even when its declaring type has some.
    if (accent == std::string::npos || accent == 0) {
        out += _name;
        return;
    }
    out.append(_name, 0, accent);
    out += '<';
    for (std::size_t i = offset; i < count; ++i) {
        arguments[i]->AppendName(out, fullName, parameterNames);
        if (i + 1 < count) {
            out += ',';
            // Hidden parameter names leave bare commas, so two open parameters print as "<,>", and
            // as "<K, V>" when names are wanted.
            if (parameterNames || !arguments[i + 1]->IsGenericParameter()) {
                out += ' ';
            }
        }
    }
    out += '>';
}

// Searches the bases depth first, comparing addresses. It keeps no record of visited types, so
// base links must not form a cycle.
bool Type::IsAssignableTo(const Type& other) const {
    if (this == &other) {
        return true;
    }
    for (const Type* base : _bases) {
        if (base->IsAssignableTo(other)) {
            return true;
        }
    }
    return false;
}

const Type& Type::GenericParameter(std::string_view name) {
    TypeSpec description = TypeSpec::Class({}, name);
    description._genericParameter = true;
    return TypeRegistry::InternUnbound(std::move(description));
}

const Type& TypeRegistry::Intern(std::type_index cpp, TypeSpec description) {
    auto& data = Data();
    std::lock_guard lock(data.mutex);
    auto found = data.byCpp.find(cpp);
    // The first description registered for a C++ type wins; a later one is dropped, even if it
    // differs.
    if (found != data.byCpp.end()) {
        return *found->second;
    }
    data.owned.push_back(std::unique_ptr<Type>(new Type(std::move(description), cpp)));
    const Type* type = data.owned.back().get();
    data.byCpp.emplace(cpp, type);
    return *type;
}

const Type* TypeRegistry::Find(std::type_index cpp) {
    auto& data = Data();
    std::lock_guard lock(data.mutex);
    auto found = data.byCpp.find(cpp);
    return found == data.byCpp.end() ? nullptr : found->second;
}

const Type& TypeRegistry::InternUnbound(TypeSpec description) {
    // Built before locking because the key is the type's own display name. If the key is already
    // present, this new object is discarded.
    auto type = std::unique_ptr<Type>(new Type(std::move(description), std::nullopt));
    // The "?" keeps a generic parameter T apart from an ordinary type named T. Parameter names are
    // included, since without them a parameter's name would come out empty.
    std::string key = std::string(type->IsGenericParameter() ? "?" : "") + type->DisplayName(true, true);
    auto& data = Data();
    std::lock_guard lock(data.mutex);
    auto found = data.unbound.find(key);
    if (found != data.unbound.end()) {
        return *found->second;
    }
    data.owned.push_back(std::move(type));
    const Type* result = data.owned.back().get();
    data.unbound.emplace(std::move(key), result);
    return *result;
}

std::string DisplayNameOf(std::type_index cpp, bool fullName) {
    if (const Type* type = TypeRegistry::Find(cpp)) {
        return type->DisplayName(fullName);
    }
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw type_info name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(cpp.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : cpp.name();
    // Turns C++ scopes into dots, so "engine::Type" becomes "engine.Type". fullName has no effect
    // on this fallback path.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

}  // namespace engine

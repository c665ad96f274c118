/*
 * Holds the process-wide table of registered members and base types, and answers lookups by type
 * and name. Registration writes under an exclusive lock, while lookups share the lock and return
 * pointers into the table. Those pointers outlive the lock and stay valid until Clear. Member
 * lookups search just the given type; reaching a base type's members means walking the chain with
 * GetBaseType or ViewAs first.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectionHelper.h"

#include <deque>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::Reflection {

namespace {

// One step up the chain: the direct base type and the function that turns a view of the derived
// type into a view of that base.
struct BaseEntry {
    Ioc::Type base;
    std::function<Ioc::AnyPtr(const Ioc::AnyPtr&)> upcast;
};

struct Registry {
    std::shared_mutex mutex;
    // Deques keep every MemberInfo at its address while later members are added.
    std::unordered_map<Ioc::Type, std::deque<MemberInfo>> members;
    std::unordered_map<Ioc::Type, BaseEntry> bases;
};

// Base-type chains longer than this are taken as a cycle made by a faulty registration.
constexpr int MaxBaseDepth = 64;

// Built on first use, so code running during another file's static initialisation finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Returns the first match in registration order. Flags that admit both instance and static members
// can therefore find either of two members sharing a name, whichever was registered first.
const MemberInfo* Find(Ioc::Type type, std::string_view name, MemberInfo::Kind kind, BindingFlags flags) {
    if (!type) {
        return nullptr;
    }
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    const auto entry = registry.members.find(type);
    if (entry == registry.members.end()) {
        return nullptr;
    }
    for (const MemberInfo& member : entry->second) {
        if (member.MemberKind() == kind && member.Name() == name && member.Matches(flags)) {
            return &member;
        }
    }
    return nullptr;
}

}  // namespace

namespace detail {

void AddMember(Ioc::Type type, MemberInfo member) {
    member.declaringType = type;
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    std::deque<MemberInfo>& members = registry.members[type];
    // Kind, name and staticness identify a member; access and value type do not. Registering a
    // method again under the same name replaces the earlier one, even with another signature.
    for (MemberInfo& existing : members) {
        if (existing.MemberKind() == member.MemberKind() && existing.Name() == member.Name() &&
            existing.IsStatic() == member.IsStatic()) {
            // Assigning in place keeps the member's address and its position, so pointers already
            // handed out now show the new registration.
            existing = std::move(member);
            return;
        }
    }
    members.push_back(std::move(member));
}

void SetBase(Ioc::Type type, Ioc::Type base, std::function<Ioc::AnyPtr(const Ioc::AnyPtr&)> upcast) {
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    // A type has one registered base; a later call replaces it.
    registry.bases[type] = BaseEntry{base, std::move(upcast)};
}

}  // namespace detail

void ReflectionHelper::Clear() {
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    registry.members.clear();
    registry.bases.clear();
}

std::vector<const FieldInfo*> ReflectionHelper::GetFields(Ioc::Type type, BindingFlags flags) {
    std::vector<const FieldInfo*> fields;
    if (!type) {
        return fields;
    }
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    const auto entry = registry.members.find(type);
    if (entry != registry.members.end()) {
        for (const MemberInfo& member : entry->second) {
            if (member.MemberKind() == MemberInfo::Kind::Field && member.Matches(flags)) {
                fields.push_back(&member);
            }
        }
    }
    return fields;
}

Ioc::Type ReflectionHelper::GetBaseType(Ioc::Type type) {
    if (!type) {
        return {};
    }
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    const auto entry = registry.bases.find(type);
    return entry == registry.bases.end() ? Ioc::Type() : entry->second.base;
}

bool ReflectionHelper::IsSameOrDerived(Ioc::Type type, Ioc::Type ancestor) {
    if (!ancestor) {
        return false;
    }
    // No lock is held here because GetBaseType takes it on every step. For a chain C, B, A and
    // ancestor A, the third round matches. The depth limit ends a cyclic chain with false.
    for (int depth = 0; type && depth < MaxBaseDepth; ++depth) {
        if (type == ancestor) {
            return true;
        }
        type = GetBaseType(type);
    }
    return false;
}

Ioc::AnyPtr ReflectionHelper::ViewAs(const Ioc::AnyPtr& object, Ioc::Type ancestor) {
    if (!object || !ancestor) {
        return object;
    }
    Registry& registry = TheRegistry();
    // Held for the whole walk, so the bases are read directly: calling GetBaseType here would lock
    // the same mutex twice on one thread, which std::shared_mutex does not allow. For the same
    // reason an upcast function must not call back into the registry.
    std::shared_lock lock(registry.mutex);
    Ioc::AnyPtr view = object;
    Ioc::Type type = object.RuntimeType();
    for (int depth = 0; type && depth < MaxBaseDepth; ++depth) {
        if (type == ancestor) {
            return view;
        }
        const auto entry = registry.bases.find(type);
        if (entry == registry.bases.end()) {
            break;
        }
        // Each cast starts from the previous result, so view and type must advance together: C to
        // B first, then B to A.
        Ioc::AnyPtr up = entry->second.upcast(view);
        if (!up) {
            break;
        }
        view = std::move(up);
        type = entry->second.base;
    }
    // A walk that breaks off halfway returns the original object, not the partly converted view.
    return object;
}

const FieldInfo* ReflectionHelper::GetFieldInfo(Ioc::Type type, const Ioc::AnyPtr& object,
                                                std::string_view fieldName) {
    // The object's presence alone picks the scope, so a static field asked for with an object is
    // not found.
    return Find(type, fieldName, MemberInfo::Kind::Field, object ? InstanceMembers : StaticMembers);
}

const PropertyInfo* ReflectionHelper::GetPropertyInfo(Ioc::Type type, const Ioc::AnyPtr& object,
                                                      std::string_view propertyName) {
    return Find(type, propertyName, MemberInfo::Kind::Property, object ? InstanceMembers : StaticMembers);
}

const MethodInfo* ReflectionHelper::GetMethodInfo(Ioc::Type type, std::string_view methodName,
                                                  BindingFlags flags) {
    return Find(type, methodName, MemberInfo::Kind::Method, flags);
}

const PropertyInfo& ReflectionHelper::RequireProperty(Ioc::Type type, const Ioc::AnyPtr& object,
                                                      std::string_view name) {
    const PropertyInfo* property = GetPropertyInfo(type, object, name);
    if (property == nullptr) {
        // Callers bind through the returned reference, so a missing property has to stop here.
        throw engine::NullReferenceException();
    }
    return *property;
}

ReflectedDelegate ReflectionHelper::CreateDelegateToMethod(Ioc::Type type, std::string_view methodName,
                                                           BindingFlags flags) {
    const MethodInfo* method = GetMethodInfo(type, methodName, flags);
    // The caller's flags may admit instance methods, which have no target to bind to here, so they
    // give an empty delegate.
    if (method == nullptr || !method->IsStatic()) {
        return {};
    }
    // Calling an empty std::function would throw, so a method without a maker also gives an empty
    // delegate.
    return method->makeReflected ? method->makeReflected() : ReflectedDelegate();
}

}  // namespace Modules::General::Reflection

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::Reflection::ReflectionHelper::Clear);

}  // namespace

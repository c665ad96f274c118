#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectionHelper.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Modules::General::Reflection {

namespace {

struct Registry {
    std::shared_mutex mutex;
    // Deques keep every MemberInfo at its address while later members are added.
    std::unordered_map<Ioc::Type, std::deque<MemberInfo>> members;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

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
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    std::deque<MemberInfo>& members = registry.members[type];
    for (MemberInfo& existing : members) {
        if (existing.MemberKind() == member.MemberKind() && existing.Name() == member.Name() &&
            existing.IsStatic() == member.IsStatic()) {
            existing = std::move(member);
            return;
        }
    }
    members.push_back(std::move(member));
}

}  // namespace detail

void ReflectionHelper::Clear() {
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    registry.members.clear();
}

const FieldInfo* ReflectionHelper::GetFieldInfo(Ioc::Type type, const Ioc::AnyPtr& object,
                                                std::string_view fieldName) {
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
        throw engine::NullReferenceException();
    }
    return *property;
}

ReflectedDelegate ReflectionHelper::CreateDelegateToMethod(Ioc::Type type, std::string_view methodName,
                                                           BindingFlags flags) {
    const MethodInfo* method = GetMethodInfo(type, methodName, flags);
    if (method == nullptr || !method->IsStatic()) {
        return {};
    }
    return method->makeReflected ? method->makeReflected() : ReflectedDelegate();
}

}  // namespace Modules::General::Reflection

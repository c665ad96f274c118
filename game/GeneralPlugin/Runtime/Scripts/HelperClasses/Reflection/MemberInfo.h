#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/BindingFlags.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectedDelegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Modules::General::Reflection {

// The marker of a field that is left out of the serialised fields (SerializeUtility::GetDeepFields).
struct NonSerialized {};

// One registered field, property or method of a type: its name, whether it is static or public,
// and type-erased access. Values travel as std::any holding exactly the member's C++ type.
class MemberInfo {
public:
    enum class Kind { Field, Property, Method };

    // Reads the value from `object` (ignored for static members).
    using Getter = std::function<std::any(const Ioc::AnyPtr& object)>;
    // Writes the value; InvalidCastException when it does not hold the member's type.
    using Setter = std::function<void(const Ioc::AnyPtr& object, const std::any& value)>;

    MemberInfo(Kind kind, std::string name, std::type_index valueType, bool isStatic, MemberAccess access)
        : _kind(kind), _name(std::move(name)), _valueType(valueType), _static(isStatic), _access(access) {}

    Kind MemberKind() const { return _kind; }
    const std::string& Name() const { return _name; }
    // The field's or property's type; for a method, its signature.
    std::type_index ValueType() const { return _valueType; }
    bool IsStatic() const { return _static; }
    bool IsPublic() const { return _access == MemberAccess::Public; }
    bool Matches(BindingFlags flags) const;

    bool CanRead() const { return static_cast<bool>(getter); }
    bool CanWrite() const { return static_cast<bool>(setter); }
    std::any GetValue(const Ioc::AnyPtr& object) const;
    void SetValue(const Ioc::AnyPtr& object, const std::any& value) const;

    Getter getter;
    Setter setter;
    // A std::function<engine::Delegate<Sig>(const Ioc::AnyPtr&)> per bindable accessor: the method
    // itself, or a property's getter and setter.
    std::any bindMethod;
    std::any bindGetter;
    std::any bindSetter;
    // A static method as a delegate of its own signature.
    std::function<ReflectedDelegate()> makeReflected;

    // The type that registered the member (set by the registry).
    Ioc::Type declaringType;
    // The marker types given with a field, in the order given.
    std::vector<Ioc::Type> markers;
    // The field's value as JSON and back, for field types with a content form (empty otherwise).
    // fromJson gives std::any of the field's type or raises engine::ContentException.
    std::function<engine::Json(const std::any& value)> toJson;
    std::function<std::any(const engine::Json& json)> fromJson;

private:
    Kind _kind;
    std::string _name;
    std::type_index _valueType;
    bool _static;
    MemberAccess _access;
};

using FieldInfo = MemberInfo;
using PropertyInfo = MemberInfo;
using MethodInfo = MemberInfo;

}  // namespace Modules::General::Reflection

#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/BindingFlags.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/MemberInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializedField.h"

namespace Serialization {

// Field lookups over the members registered with ReflectionHelper, going up the registered base
// types. An attribute is a marker type given with a field (TypeMembers::Field<Marker>); a marker
// registered as derived from the attribute (Register<Marker>().Base<Attribute>()) counts as it.
// Objects are looked at through their run-time type, which must be registered.
class SerializeUtility {
public:
    using FieldInfo = Modules::General::Reflection::FieldInfo;
    using BindingFlags = Modules::General::Reflection::BindingFlags;
    using Type = Modules::General::Ioc::Type;
    using AnyPtr = Modules::General::Ioc::AnyPtr;

    // The first field of that name on the type, then on its base type, and so on upward; none
    // when no level has it.
    static const FieldInfo* GetDeepField(Type type, std::string_view name, BindingFlags flags);
    // The fields of the type and of every base type, the most derived level first, without the
    // fields marked Reflection::NonSerialized.
    static std::vector<const FieldInfo*> GetDeepFields(Type type, BindingFlags flags);

    // Field name to current value for each instance field (public or not, every level) carrying
    // `attribute`; empty for an empty object or no attribute. Where a derived level has a field
    // of a base field's name, the derived one is taken.
    static std::map<std::string, std::any> FindFields(const AnyPtr& object, Type attribute);

    // For each instance field of `instance` carrying `attribute` that `original` has too, both
    // values as JSON: when the texts differ, the field's name and the instance's JSON are recorded
    // and "name : json" logged (CustomDebug). In the order of the instance's fields; fields whose
    // type has no JSON form are not compared. ArgumentNullException for an empty object.
    static std::vector<SerializedField> DiffFields(const AnyPtr& original, const AnyPtr& instance,
                                                   Type attribute);

private:
    // Whether the field carries `attribute` (or a marker derived from it).
    static bool HasMarker(const FieldInfo& field, Type attribute);
};

}  // namespace Serialization

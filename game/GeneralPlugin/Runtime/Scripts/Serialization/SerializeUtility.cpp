/*
 * Climbs from a type through its registered base types to find fields, filter them by marker, and
 * read or compare their values. FindFields and DiffFields both start from the list GetDeepFields
 * builds and narrow it with HasMarker; DiffFields then pairs a field with its namesake through
 * GetDeepField and compares JSON text. Nothing is kept between calls, so the results depend on
 * what is registered with ReflectionHelper at that moment.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializeUtility.h"

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectionHelper.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Serialization {

namespace Reflection = Modules::General::Reflection;

namespace {

// Base-type chains longer than this are taken as a cycle made by a faulty registration.
constexpr int MaxLevels = 64;

// The value of `field` on `object`, as JSON text.
std::string JsonOf(const Reflection::FieldInfo& field, const Modules::General::Ioc::AnyPtr& object) {
    // A field found on a base level belongs to that base, so the object is viewed as the declaring
    // type before the getter runs.
    const std::any value = field.GetValue(Reflection::ReflectionHelper::ViewAs(object, field.declaringType));
    return field.toJson(value).dump();
}

}  // namespace

const Reflection::FieldInfo* SerializeUtility::GetDeepField(Type type, std::string_view name,
                                                            BindingFlags flags) {
    // An empty type ends the climb above the topmost registered base.
    for (int level = 0; type && level < MaxLevels; ++level) {
        for (const FieldInfo* field : Reflection::ReflectionHelper::GetFields(type, flags)) {
            if (field->Name() == name) {
                return field;
            }
        }
        type = Reflection::ReflectionHelper::GetBaseType(type);
    }
    return nullptr;
}

std::vector<const Reflection::FieldInfo*> SerializeUtility::GetDeepFields(Type type, BindingFlags flags) {
    const Type nonSerialized = Modules::General::Ioc::TypeOf<Reflection::NonSerialized>();
    std::vector<const FieldInfo*> fields;
    for (int level = 0; type && level < MaxLevels; ++level) {
        // A name declared on two levels is listed twice, the derived one first; a caller that
        // wants one field per name has to choose.
        for (const FieldInfo* field : Reflection::ReflectionHelper::GetFields(type, flags)) {
            if (!HasMarker(*field, nonSerialized)) {
                fields.push_back(field);
            }
        }
        type = Reflection::ReflectionHelper::GetBaseType(type);
    }
    return fields;
}

bool SerializeUtility::HasMarker(const FieldInfo& field, Type attribute) {
    for (const Type& marker : field.markers) {
        // The argument order matters: a marker derived from the attribute matches, but a search
        // for the derived marker does not find fields that carry just its base.
        if (Reflection::ReflectionHelper::IsSameOrDerived(marker, attribute)) {
            return true;
        }
    }
    return false;
}

std::map<std::string, std::any> SerializeUtility::FindFields(const AnyPtr& object, Type attribute) {
    std::map<std::string, std::any> values;
    if (!object || !attribute) {
        return values;
    }
    for (const FieldInfo* field : GetDeepFields(object.RuntimeType(), Reflection::InstanceMembers)) {
        // The derived level comes first, so the first entry for a name wins: with `id` on both
        // levels, the base `id` is skipped. A derived field that is unmarked or unreadable does
        // not block the base one.
        if (HasMarker(*field, attribute) && field->CanRead() && !values.contains(field->Name())) {
            values.emplace(field->Name(), field->GetValue(Reflection::ReflectionHelper::ViewAs(
                                              object, field->declaringType)));
        }
    }
    return values;
}

std::vector<SerializedField> SerializeUtility::DiffFields(const AnyPtr& original, const AnyPtr& instance,
                                                          Type attribute) {
    if (!original) {
        throw engine::ArgumentNullException("original");
    }
    if (!instance) {
        throw engine::ArgumentNullException("instance");
    }
    std::vector<SerializedField> changes;
    if (!attribute) {
        return changes;
    }
    const Type originalType = original.RuntimeType();
    for (const FieldInfo* field : GetDeepFields(instance.RuntimeType(), Reflection::InstanceMembers)) {
        if (!HasMarker(*field, attribute) || !field->toJson || !field->CanRead()) {
            continue;
        }
        // The counterpart is matched by name alone: the two objects may differ in type, and the
        // original's field need not carry the attribute.
        const FieldInfo* counterpart = GetDeepField(originalType, field->Name(), Reflection::InstanceMembers);
        if (counterpart == nullptr || !counterpart->toJson || !counterpart->CanRead()) {
            continue;
        }
        std::string value = JsonOf(*field, instance);
        // Comparing text spares the field types an equality operator. With `speed` 3 on the
        // original and 5 on the instance, ("speed", "5") is recorded and "speed : 5" logged. The
        // log line must be built before `value` is moved away.
        if (value != JsonOf(*counterpart, original)) {
            Modules::General::CustomDebug::Log(field->Name() + " : " + value);
            changes.emplace_back(field->Name(), std::move(value));
        }
    }
    return changes;
}

}  // namespace Serialization

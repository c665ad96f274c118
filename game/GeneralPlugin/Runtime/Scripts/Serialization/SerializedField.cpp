/*
 * Puts a recorded JSON value back into a live object. The field is found by name through
 * SerializeUtility::GetDeepField, the text is parsed, the field's own fromJson converts it, and
 * the field's setter stores it. The write comes last, so an early return leaves the object as it
 * was.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializedField.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectionHelper.h"
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializeUtility.h"

namespace Serialization {

namespace {
constexpr const char* LogContext = "SerializedField";
}  // namespace

void SerializedField::ApplyValue(const Modules::General::Ioc::AnyPtr& obj) const {
    namespace Reflection = Modules::General::Reflection;
    if (!obj) {
        return;
    }
    const Reflection::FieldInfo* info =
        SerializeUtility::GetDeepField(obj.RuntimeType(), field, Reflection::InstanceMembers);
    if (info == nullptr) {
        return;
    }
    if (!info->fromJson || !info->CanWrite()) {
        engine::Log::Warning("The field \"" + field + "\" has no JSON form; it is left unchanged",
                             LogContext);
        return;
    }
    std::any value;
    // Covers both parsing and conversion: a ContentException from either becomes a warning, while
    // other exception types pass on to the caller.
    try {
        const engine::Json parsed = engine::ContentReader::Parse(jsonValue, "field " + field);
        if (parsed.is_null()) {
            return;
        }
        value = info->fromJson(parsed);
    } catch (const engine::ContentException&) {
        engine::Log::Warning(
            "The value for \"" + field + "\" does not read as the field's type; it is left unchanged",
            LogContext);
        return;
    }
    // The setter expects the declaring type, which may be a base of the object's run-time type.
    info->SetValue(Reflection::ReflectionHelper::ViewAs(obj, info->declaringType), value);
}

}  // namespace Serialization

/*
 * Checks boxed values against declared Java types and names a value's own type for error messages.
 * Both go by the alternative the variant holds and convert nothing, so an int32 does not fit a
 * Long.
 */
#include "engine/platform/java/JavaValue.h"

#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaProxy.h"

namespace engine {

bool JavaValueFits(const JavaValue& value, const JavaType& type) {
    const bool isNull = std::holds_alternative<std::monostate>(value);
    switch (type.kind) {
        case JavaKind::Void:
            return isNull;
        case JavaKind::Boolean:
            return std::holds_alternative<bool>(value);
        case JavaKind::Int:
            return std::holds_alternative<std::int32_t>(value);
        case JavaKind::Long:
            return std::holds_alternative<std::int64_t>(value);
        case JavaKind::String:
            return isNull || std::holds_alternative<std::string>(value);
        case JavaKind::StringArray:
            return isNull || std::holds_alternative<JavaStringArray>(value);
        case JavaKind::Object:
            if (isNull) {
                return true;
            }
            // A reference holding nullptr is not the monostate alternative, so isNull is false for
            // it and null has to be tested again before the name is read.
            if (const auto* object = std::get_if<JavaObjectRef>(&value)) {
                // Names are compared as plain text, without inheritance: an object named
                // "java.util.ArrayList" does not fit "java.util.List".
                return *object == nullptr || type.className.empty() ||
                       (*object)->ClassName() == type.className;
            }
            if (const auto* proxy = std::get_if<JavaProxyRef>(&value)) {
                return *proxy == nullptr || type.className.empty() ||
                       (*proxy)->InterfaceName() == type.className;
            }
            // Strings, string arrays and primitives end here, so they do not fit an Object type
            // even when its class name is empty.
            return false;
    }
    return false;
}

std::string JavaValueDescriptor(const JavaValue& value) {
    // std::visit needs an overload for every alternative of JavaValue, so a new alternative needs
    // one here as well.
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(std::int32_t) const { return "I"; }
        std::string operator()(std::int64_t) const { return "J"; }
        std::string operator()(const std::string&) const { return JavaType::String().Descriptor(); }
        std::string operator()(const JavaStringArray&) const { return JavaType::StringArray().Descriptor(); }
        std::string operator()(const JavaObjectRef& object) const {
            return object ? JavaType::Object(object->ClassName()).Descriptor() : "null";
        }
        std::string operator()(const JavaProxyRef& proxy) const {
            return proxy ? JavaType::Object(proxy->InterfaceName()).Descriptor() : "null";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace engine

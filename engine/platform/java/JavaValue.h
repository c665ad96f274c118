#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/platform/java/JavaType.h"

namespace engine {

class JavaObject;
class JavaProxy;

using JavaStringArray = std::vector<std::string>;
using JavaObjectRef = std::shared_ptr<JavaObject>;
using JavaProxyRef = std::shared_ptr<JavaProxy>;

// One boxed value passed to or returned from the Java side. The empty alternative is Java null
// (and the result of a void method).
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaStringArray,
                               JavaObjectRef, JavaProxyRef>;
using JavaArgs = std::vector<JavaValue>;

// Whether a value can be passed where the type is expected (null fits every reference type).
bool JavaValueFits(const JavaValue& value, const JavaType& type);
// The descriptor of the value's own type, for error messages ("Z", "I", "Ljava/lang/String;", null as
// "null").
std::string JavaValueDescriptor(const JavaValue& value);

// The kind a C++ result type asks of a method: a call with a `bool` result looks for a boolean method.
template <class R>
constexpr JavaKind JavaKindOf() {
    if constexpr (std::is_void_v<R>) {
        return JavaKind::Void;
    } else if constexpr (std::is_same_v<R, bool>) {
        return JavaKind::Boolean;
    } else if constexpr (std::is_same_v<R, std::int32_t>) {
        return JavaKind::Int;
    } else if constexpr (std::is_same_v<R, std::int64_t>) {
        return JavaKind::Long;
    } else if constexpr (std::is_same_v<R, std::string>) {
        return JavaKind::String;
    } else if constexpr (std::is_same_v<R, JavaStringArray>) {
        return JavaKind::StringArray;
    } else {
        static_assert(std::is_same_v<R, JavaObjectRef>, "unsupported Java result type");
        return JavaKind::Object;
    }
}

// Unboxes a result already checked against its kind. Java null becomes the empty string, the empty
// array or nullptr.
template <class R>
R JavaResultAs(const JavaValue& value) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        const R* held = std::get_if<R>(&value);
        return held != nullptr ? *held : R{};
    }
}

}  // namespace engine

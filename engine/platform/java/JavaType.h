#pragma once

#include <string>
#include <vector>

namespace engine {

// The Java types that cross the bridge. Objects carry the class or interface they must be (empty
// accepts any object), so a call that passes a proxy of the wrong interface fails like it would on
// the phone.
enum class JavaKind { Void, Boolean, Int, Long, String, StringArray, Object };

struct JavaType {
    JavaKind kind = JavaKind::Void;
    std::string className;

    static JavaType Void() { return {JavaKind::Void, {}}; }
    static JavaType Boolean() { return {JavaKind::Boolean, {}}; }
    static JavaType Int() { return {JavaKind::Int, {}}; }
    static JavaType Long() { return {JavaKind::Long, {}}; }
    static JavaType String() { return {JavaKind::String, {}}; }
    static JavaType StringArray() { return {JavaKind::StringArray, {}}; }
    static JavaType Object(std::string name = {}) { return {JavaKind::Object, std::move(name)}; }

    // The JNI descriptor ("Z", "Ljava/lang/String;", ...), used in error messages.
    std::string Descriptor() const;
};

// Parameter types and result type of one method.
struct JavaSignature {
    std::vector<JavaType> parameters;
    JavaType result;

    // "(ZI)Ljava/lang/String;"
    std::string Descriptor() const;
};

}  // namespace engine

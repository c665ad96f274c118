#pragma once

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

// A failure on the Java side (a missing class or method, or a Java exception thrown by the method),
// raised to the caller of the bridge. Message() reads like Java's own: "<java class>: <message>".
class JavaException : public Exception {
public:
    JavaException(std::string javaClassName, std::string message);
    // The Java exception's class, e.g. "java.lang.NoSuchMethodError".
    const std::string& JavaClassName() const noexcept { return _javaClassName; }
    const std::string& JavaMessage() const noexcept { return _javaMessage; }
    const char* KindName() const noexcept override { return "JavaException"; }

private:
    std::string _javaClassName;
    std::string _javaMessage;
};

}  // namespace engine

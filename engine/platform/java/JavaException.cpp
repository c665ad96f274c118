/*
 * Joins the Java class name and message into the base exception's text, leaving out the colon when
 * the message is empty.
 */
#include "engine/platform/java/JavaException.h"

namespace engine {

// The base is initialised first, so it reads both strings before the members move them away.
JavaException::JavaException(std::string javaClassName, std::string message)
    : Exception(message.empty() ? javaClassName : javaClassName + ": " + message),
      _javaClassName(std::move(javaClassName)),
      _javaMessage(std::move(message)) {}

}  // namespace engine

/*
 * Composes the message texts of the exception kinds, so that what() only returns a finished
 * string. Constructors pass text up the chain: the short ones fill in a standard wording,
 * ArgumentException appends the parameter name, and the root stores the result. AggregateException
 * extends its text once its base is built, using ExceptionMessage to read each inner error.
 */
#include "engine/base/Exceptions.h"

#include <utility>

namespace engine {

namespace {

// "Bad value." with "key" gives "Bad value. (Parameter 'key')"; an empty name leaves the message
// as it is.
std::string WithParam(std::string message, const std::string& paramName) {
    if (paramName.empty()) {
        return message;
    }
    return message + " (Parameter '" + paramName + "')";
}

}  // namespace

Exception::Exception(std::string message, std::exception_ptr inner)
    : _message(std::move(message)), _inner(std::move(inner)) {}

// The base is initialised before _paramName, so WithParam reads the name before it is moved away.
ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : Exception(WithParam(std::move(message), paramName), std::move(inner)),
      _paramName(std::move(paramName)) {}

// A single string here is the parameter name, not the message as in ArgumentException.
ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentException("Value cannot be null.", std::move(paramName)) {}

ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName)
    : ArgumentException("Specified argument was out of the range of valid values.", std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

// Only the message is passed on, so ParamName() stays empty.
DuplicateKeyException DuplicateKeyException::ForKey(std::string_view key) {
    return DuplicateKeyException("An item with the same key has already been added. Key: " +
                                 std::string(key));
}

ObjectDisposedException::ObjectDisposedException(std::string objectName)
    : ObjectDisposedException(std::move(objectName), "Cannot access a disposed object.") {}

ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException(objectName.empty() ? std::move(message)
                                                   : message + "\nObject name: '" + objectName + "'."),
      _objectName(std::move(objectName)) {}

KeyNotFoundException KeyNotFoundException::ForKey(std::string_view key) {
    return KeyNotFoundException("The given key '" + std::string(key) +
                                "' was not present in the dictionary.");
}

// The first error also becomes InnerException(), null for an empty list; it is copied before the
// list is moved into _inner.
AggregateException::AggregateException(std::vector<std::exception_ptr> inner, std::string message)
    : Exception(std::move(message), inner.empty() ? nullptr : inner.front()), _inner(std::move(inner)) {
    std::string text = Message();
    // Errors "a" and "b" append " (a) (b)"; a null entry appends " ()".
    for (const auto& error : _inner) {
        text += " (" + ExceptionMessage(error) + ")";
    }
    SetMessage(std::move(text));
}

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        // Rethrowing is how the type behind an exception_ptr is recovered; the handlers below
        // catch whatever comes out.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

}  // namespace engine

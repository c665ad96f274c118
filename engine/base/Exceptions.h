#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Root of every error the engine and the game raise on purpose. Game code catches these by kind, and
// logs print Message(); the kind hierarchy mirrors the one the game was written against, so catching
// ArgumentException also catches the null and out-of-range cases.
class Exception : public std::exception {
public:
    explicit Exception(std::string message = "Exception of type 'Exception' was thrown.",
                       std::exception_ptr inner = nullptr);
    ~Exception() override = default;

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const noexcept { return _message; }
    // The error this one wraps, if any (rethrow it to inspect).
    const std::exception_ptr& InnerException() const noexcept { return _inner; }
    // Short kind name for logs, e.g. "ArgumentNullException".
    virtual const char* KindName() const noexcept { return "Exception"; }

protected:
    void SetMessage(std::string message) { _message = std::move(message); }

private:
    std::string _message;
    std::exception_ptr _inner;
};

#define ENGINE_DECLARE_EXCEPTION(Name, Base, DefaultMessage)                                    \
    class Name : public Base {                                                                  \
    public:                                                                                     \
        explicit Name(std::string message = DefaultMessage, std::exception_ptr inner = nullptr) \
            : Base(std::move(message), std::move(inner)) {}                                     \
        const char* KindName() const noexcept override { return #Name; }                        \
    }

// An argument was wrong. ParamName() is empty when the raiser did not name it.
class ArgumentException : public Exception {
public:
    explicit ArgumentException(std::string message = "Value does not fall within the expected range.",
                               std::string paramName = {}, std::exception_ptr inner = nullptr);
    const std::string& ParamName() const noexcept { return _paramName; }
    const char* KindName() const noexcept override { return "ArgumentException"; }

private:
    std::string _paramName;
};

// A required argument was null; the message names the parameter, e.g. ArgumentNullException("key").
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName = {});
    ArgumentNullException(std::string paramName, std::string message);
    const char* KindName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName = {});
    ArgumentOutOfRangeException(std::string paramName, std::string message);
    const char* KindName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

// A key was added twice to a map; an argument error, as callers catch it as one.
class DuplicateKeyException : public ArgumentException {
public:
    explicit DuplicateKeyException(std::string message = "An item with the same key has already been added.")
        : ArgumentException(std::move(message)) {}
    // The standard text naming the key: "An item with the same key has already been added. Key: <key>".
    static DuplicateKeyException ForKey(std::string_view key);
    const char* KindName() const noexcept override { return "DuplicateKeyException"; }
};

ENGINE_DECLARE_EXCEPTION(InvalidOperationException, Exception,
                         "Operation is not valid due to the current state of the object.");

// An object was used after Dispose; the message names the object.
class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(std::string objectName = {});
    ObjectDisposedException(std::string objectName, std::string message);
    const std::string& ObjectName() const noexcept { return _objectName; }
    const char* KindName() const noexcept override { return "ObjectDisposedException"; }

private:
    std::string _objectName;
};

class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(std::string message = "The given key was not present in the dictionary.",
                                  std::exception_ptr inner = nullptr)
        : Exception(std::move(message), std::move(inner)) {}
    // The standard text naming the key: "The given key '<key>' was not present in the dictionary.".
    static KeyNotFoundException ForKey(std::string_view key);
    const char* KindName() const noexcept override { return "KeyNotFoundException"; }
};

ENGINE_DECLARE_EXCEPTION(InvalidCastException, Exception, "Specified cast is not valid.");
ENGINE_DECLARE_EXCEPTION(NotSupportedException, Exception, "Specified method is not supported.");
ENGINE_DECLARE_EXCEPTION(NotImplementedException, Exception, "The method or operation is not implemented.");
ENGINE_DECLARE_EXCEPTION(IndexOutOfRangeException, Exception, "Index was outside the bounds of the array.");
ENGINE_DECLARE_EXCEPTION(NullReferenceException, Exception,
                         "Object reference not set to an instance of an object.");
ENGINE_DECLARE_EXCEPTION(FormatException, Exception, "One of the identified items was in an invalid format.");
ENGINE_DECLARE_EXCEPTION(OverflowException, Exception, "Arithmetic operation resulted in an overflow.");
ENGINE_DECLARE_EXCEPTION(OperationCanceledException, Exception, "The operation was canceled.");
ENGINE_DECLARE_EXCEPTION(TaskCanceledException, OperationCanceledException, "A task was canceled.");
ENGINE_DECLARE_EXCEPTION(IOException, Exception, "I/O error occurred.");
ENGINE_DECLARE_EXCEPTION(JsonConversionException, Exception, "Error converting JSON value.");
ENGINE_DECLARE_EXCEPTION(AssertionException, Exception, "Assertion failed.");

// Several errors at once, e.g. every failure of a batch of tasks. The message lists the inner messages.
class AggregateException : public Exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner,
                                std::string message = "One or more errors occurred.");
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return _inner; }
    const char* KindName() const noexcept override { return "AggregateException"; }

private:
    std::vector<std::exception_ptr> _inner;
};

#undef ENGINE_DECLARE_EXCEPTION

// Message of any exception: Message() for ours, what() for the standard ones, a fixed text otherwise.
std::string ExceptionMessage(const std::exception_ptr& error);

}  // namespace engine

#pragma once

#include <string>

namespace Utils::Timeline {

// The throw routines of the timeline awaiting code, kept out of line so the callers stay small.
class Error {
public:
    [[noreturn]] static void ThrowArgumentNullExceptionCore(const std::string& paramName);
    [[noreturn]] static void ThrowInvalidOperationExceptionCore(const std::string& message);
    [[noreturn]] static void ThrowNotYetCompleted();
    [[noreturn]] static void ThrowOperationCanceledException();
};

}  // namespace Utils::Timeline

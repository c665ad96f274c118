/*
 * Records raw return addresses in the constructor, while the failing call is still on the stack,
 * and leaves the costly symbol lookup to the first StackTrace call.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Assertions/AssertionException.h"

#include <execinfo.h>

#include <utility>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Assertions/ExceptionExtensions.h"

namespace Assertions {

AssertionException::AssertionException(std::string message) : engine::AssertionException(std::move(message)) {
    constexpr int maxFrames = 64;
    // backtrace fills at most maxFrames entries and returns how many it wrote, so the buffer is
    // sized first and trimmed after. A deeper stack loses its outermost frames.
    frames.resize(maxFrames);
    frames.resize(static_cast<std::size_t>(backtrace(frames.data(), maxFrames)));
}

const std::string& AssertionException::StackTrace() const {
    if (!stacktrace) {
        stacktrace = ExceptionExtensions::GetStackTraceWithoutHiddenMethods(*this);
    }
    return *stacktrace;
}

}  // namespace Assertions

#pragma once

#include <string>

namespace Assertions {

class AssertionException;

// Stack-trace text for SDK errors.
class ExceptionExtensions {
public:
    // One line per recorded frame, each followed by a line break, leaving out the frames of the
    // assertion machinery itself (the helpers a debugger would step over).
    static std::string GetStackTraceWithoutHiddenMethods(const AssertionException& exception);
};

}  // namespace Assertions

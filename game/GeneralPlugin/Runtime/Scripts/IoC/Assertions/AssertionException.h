#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Assertions {

// The failure of an SDK assertion. It records the call stack where it was made; StackTrace() renders
// it on first read, without the assertion helpers' own frames.
class AssertionException : public engine::AssertionException {
public:
    explicit AssertionException(std::string message);

    const char* KindName() const noexcept override { return "AssertionException"; }
    const std::string& StackTrace() const;
    // The raw return addresses, innermost first.
    const std::vector<void*>& Frames() const noexcept { return frames; }

private:
    std::vector<void*> frames;
    mutable std::optional<std::string> stacktrace;
};

}  // namespace Assertions

#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"

namespace engine {

// A read needed more bytes than the stream had left.
class EndOfStreamException : public IOException {
public:
    explicit EndOfStreamException(std::string message = "Unable to read beyond the end of the stream.",
                                  std::exception_ptr inner = nullptr)
        : IOException(std::move(message), std::move(inner)) {}
    const char* KindName() const noexcept override { return "EndOfStreamException"; }
};

}  // namespace engine

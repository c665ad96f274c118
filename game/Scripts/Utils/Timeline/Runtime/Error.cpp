/*
 * Turns each failure of the awaiting code into one engine exception type, so callers pass at most
 * a parameter name or a message and never get control back.
 */
#include "game/Scripts/Utils/Timeline/Runtime/Error.h"

#include "engine/base/Exceptions.h"

namespace Utils::Timeline {

void Error::ThrowArgumentNullExceptionCore(const std::string& paramName) {
    throw engine::ArgumentNullException(paramName);
}

void Error::ThrowInvalidOperationExceptionCore(const std::string& message) {
    throw engine::InvalidOperationException(message);
}

void Error::ThrowNotYetCompleted() {
    throw engine::InvalidOperationException("Not yet completed.");
}

void Error::ThrowOperationCanceledException() {
    throw engine::OperationCanceledException();
}

}  // namespace Utils::Timeline

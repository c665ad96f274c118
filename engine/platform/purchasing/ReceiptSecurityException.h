#pragma once

#include <string>

#include "engine/base/Exceptions.h"

namespace engine::purchasing {

// A receipt that must not be trusted: malformed, not signed by the store's key, or for another
// application. The validator raises nothing else for a bad receipt.
class ReceiptSecurityException : public Exception {
public:
    explicit ReceiptSecurityException(std::string message = "The receipt failed validation.")
        : Exception(std::move(message)) {}
    const char* KindName() const noexcept override { return "ReceiptSecurityException"; }
};

}  // namespace engine::purchasing

/*
 * Builds a small exception family in which each constructor moves its message up to Exception and
 * each class reports its own name through KindName. One handler for ReceiptParserException covers
 * them all; handlers for the specialised kinds have to stand before it to be reached.
 */
#pragma once

#include <string>

#include "engine/base/Exceptions.h"

namespace engine::purchasing {

// Why a subscription receipt could not be read. The parser raises the specialised kinds below.
class ReceiptParserException : public Exception {
public:
    explicit ReceiptParserException(std::string message = "The receipt could not be parsed.")
        : Exception(std::move(message)) {}
    // Virtual, so a handler that catches the base by reference still gets the specialised name;
    // catching by value slices the object and yields "ReceiptParserException".
    const char* KindName() const noexcept override { return "ReceiptParserException"; }
};

class InvalidProductTypeException : public ReceiptParserException {
public:
    // The default text applies only when the argument is omitted; an empty string is passed on as
    // it is.
    explicit InvalidProductTypeException(std::string message = "The product is not a subscription.")
        : ReceiptParserException(std::move(message)) {}
    const char* KindName() const noexcept override { return "InvalidProductTypeException"; }
};

class NullProductIdException : public ReceiptParserException {
public:
    explicit NullProductIdException(std::string message = "The product has no id.")
        : ReceiptParserException(std::move(message)) {}
    const char* KindName() const noexcept override { return "NullProductIdException"; }
};

class NullReceiptException : public ReceiptParserException {
public:
    explicit NullReceiptException(std::string message = "The product has no receipt.")
        : ReceiptParserException(std::move(message)) {}
    const char* KindName() const noexcept override { return "NullReceiptException"; }
};

class StoreSubscriptionInfoNotSupportedException : public ReceiptParserException {
public:
    // Has no default message, so whoever raises it must supply the text.
    explicit StoreSubscriptionInfoNotSupportedException(std::string message)
        : ReceiptParserException(std::move(message)) {}
    const char* KindName() const noexcept override { return "StoreSubscriptionInfoNotSupportedException"; }
};

}  // namespace engine::purchasing

/*
 * Builds the default failure texts for the checks and throws them. Each failed check ends in Fail,
 * the one place here that creates the exception, so a caller's message replaces the default text
 * whole.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Assertions/Assert.h"

namespace Assertions {

namespace {

// Copies the message view into a string, so the caller's text need only live for the call. The
// test is on the optional, not the length: an empty message that was passed still replaces the
// default.
[[noreturn]] void Fail(Assert::Message message, std::string defaultMessage) {
    throw AssertionException(message ? std::string(*message) : std::move(defaultMessage));
}

}  // namespace

void Assert::IsTrue(bool condition, Message message) {
    if (!condition) {
        Fail(message, "Assertion exception.\nExpected: 'true'\nBut was: 'false'");
    }
}

void Assert::AreEquals(int expected, int actual, Message message) {
    if (expected != actual) {
        Fail(message, "Assertion exception.\nExpected: '" + std::to_string(expected) + "'\nBut was: '" +
                          std::to_string(actual) + "'");
    }
}

void Assert::Throw(Message message) {
    Fail(message, "Assertion exception was thrown explicitly.");
}

void Assert::FailNotNull(const std::string& actual, Message message) {
    Fail(message, "Assertion exception.\nExpected: 'null'\nBut was: '" + actual + "'");
}

void Assert::FailNull(Message message) {
    Fail(message, "Assertion exception.\nExpected: 'not null'\nBut was: 'null'");
}

}  // namespace Assertions

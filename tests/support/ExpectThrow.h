#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>

namespace TobbleTestSupport {

// The message of an exception: Message() for the engine's kinds, what() for the standard ones.
template <class E>
std::string MessageOf(const E& error) {
    if constexpr (requires { error.Message(); }) {
        return std::string(error.Message());
    } else {
        return error.what();
    }
}

// Runs `call` and hands back the exception of kind E it raised, for checks beyond the message (an
// object name, a parameter). Records a failure (with `context`, what the test was doing) and gives
// nothing when it raised none; an exception of another kind goes on to the test, which fails with it.
template <class E, class F>
std::optional<E> Caught(F&& call, const ::testing::Message& context = {}) {
    try {
        call();
    } catch (const E& error) {
        return error;
    }
    ADD_FAILURE() << "no exception was raised " << context;
    return std::nullopt;
}

}  // namespace TobbleTestSupport

// Expects `statement` to raise an exception of `kind` whose message is `message`, exactly. A statement
// with a comma outside parentheses (template arguments) goes in parentheses.
#define EXPECT_THROW_MESSAGE(statement, kind, message)                                                   \
    do {                                                                                                 \
        try {                                                                                            \
            statement;                                                                                   \
            ADD_FAILURE() << "expected " #kind " from " #statement ", nothing was raised";               \
        } catch (const kind& tobbleCaughtError) {                                                        \
            EXPECT_EQ(::TobbleTestSupport::MessageOf(tobbleCaughtError), message) << "from " #statement; \
        }                                                                                                \
    } while (false)

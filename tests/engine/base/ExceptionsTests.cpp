/*
 * Checks the text, the type hierarchy and the grouping of the engine's exceptions. A handler for a
 * base type must also catch its more specific kinds, and messages must name the parameter, key or
 * object concerned. An aggregate gathers several errors, joins their messages and still hands back
 * the original exception objects.
 */
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Exceptions, MessagesNameTheParameterOrKey) {
    // Holds copies of the messages, as the exceptions that made them are temporaries and gone by
    // the time the loop runs.
    struct Case {
        std::string got;
        std::string want;
    };
    const Case cases[] = {
        {ArgumentNullException("key").Message(), "Value cannot be null. (Parameter 'key')"},
        {ArgumentOutOfRangeException("index").Message(),
         "Specified argument was out of the range of valid values. (Parameter 'index')"},
        {ArgumentException("Bad value", "count").Message(), "Bad value (Parameter 'count')"},
        {ArgumentException("Bad value").Message(), "Bad value"},
        {KeyNotFoundException::ForKey("Soft").Message(),
         "The given key 'Soft' was not present in the dictionary."},
        {DuplicateKeyException::ForKey("Hard").Message(),
         "An item with the same key has already been added. Key: Hard"},
        {ObjectDisposedException("Executor").Message(),
         "Cannot access a disposed object.\nObject name: 'Executor'."},
        {InvalidOperationException("The service is not ready.").Message(), "The service is not ready."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

// EXPECT_THROW catches by the named type, so naming a base passes only if the thrown type derives
// from it.
TEST(Exceptions, KindsCatchAsTheirBases) {
    EXPECT_THROW(throw ArgumentNullException("x"), ArgumentException);
    EXPECT_THROW(throw DuplicateKeyException(), ArgumentException);
    EXPECT_THROW(throw ObjectDisposedException("x"), InvalidOperationException);
    EXPECT_THROW(throw TaskCanceledException(), OperationCanceledException);
    EXPECT_THROW(throw FormatException(), Exception);
    EXPECT_THROW(throw JsonConversionException(), std::exception);
    EXPECT_STREQ(ArgumentNullException("x").KindName(), "ArgumentNullException");
}

TEST(Exceptions, AggregateKeepsEveryInnerErrorInOrder) {
    std::vector<std::exception_ptr> inner{std::make_exception_ptr(IOException("disk full")),
                                          std::make_exception_ptr(std::runtime_error("boom"))};
    AggregateException error(inner);
    ASSERT_EQ(error.InnerExceptions().size(), 2u);
    // Two non-null exception pointers are equal only when they refer to the same exception object,
    // so this shows that the first error is kept and not rebuilt.
    EXPECT_EQ(error.InnerException(), inner[0]);
    EXPECT_EQ(error.Message(), "One or more errors occurred. (disk full) (boom)");
    EXPECT_THROW(std::rethrow_exception(error.InnerExceptions()[0]), IOException);
}

}  // namespace
}  // namespace engine

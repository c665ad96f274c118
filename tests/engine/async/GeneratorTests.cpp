#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Generator.h"
#include "engine/base/Exceptions.h"
#include "gtest/gtest.h"

namespace engine {
namespace {

Generator<int> Count(int to, std::string& trace) {
    for (int i = 1; i <= to; ++i) {
        trace += "y";
        co_yield i;
    }
    trace += "end";
}

TEST(GeneratorTests, RunsLazilyOneStepPerMoveNext) {
    std::string trace;
    Generator<int> numbers = Count(2, trace);
    EXPECT_TRUE(trace.empty());
    ASSERT_TRUE(numbers.MoveNext());
    EXPECT_EQ(numbers.Current(), 1);
    ASSERT_TRUE(numbers.MoveNext());
    EXPECT_EQ(numbers.Current(), 2);
    EXPECT_FALSE(numbers.MoveNext());
    EXPECT_EQ(trace, "yyend");
    EXPECT_FALSE(numbers.MoveNext());
}

// The consumer advances again from a listener that fires at once, as a finished future's does.
TEST(GeneratorTests, MoveNextFromInsideTheConsumersListenerNestsSafely) {
    std::string trace;
    Generator<int> steps = Count(4, trace);
    std::vector<int> seen;
    std::function<void()> next = [&] {
        if (steps.MoveNext()) {
            seen.push_back(steps.Current());
            next();  // the yielded step has already finished: continue synchronously
        }
    };
    next();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));

    // Advancing from inside the body is refused rather than resuming a running coroutine.
    Generator<int>* self = nullptr;
    auto reentrant = [&]() -> Generator<int> {
        self->MoveNext();
        co_yield 1;
    };
    Generator<int> inner = reentrant();
    self = &inner;
    EXPECT_THROW(inner.MoveNext(), InvalidOperationException);
}

TEST(GeneratorTests, AnErrorLeavesThroughMoveNextAndEndsTheSequence) {
    auto failing = []() -> Generator<int> {
        co_yield 1;
        throw std::runtime_error("step failed");
    };
    Generator<int> g = failing();
    ASSERT_TRUE(g.MoveNext());
    EXPECT_THROW(g.MoveNext(), std::runtime_error);
    EXPECT_TRUE(g.IsDone());
}

}  // namespace
}  // namespace engine

/*
 * Checks futures driven by a coroutine script that yields the steps it wants to wait for. Run
 * executes the script up to its first unfinished step, and that step's completion or cancellation
 * resumes it from inside the same call. Cancelling the outer future also cancels the awaited step,
 * while completing it from outside only abandons the script. The tests also cover steps already
 * finished when yielded, a null step, errors thrown by the script and a script that cancels
 * itself.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "tests/game/Scripts/Basement/LoopTestFixture.h"
#include "tests/game/Scripts/Basement/ZuvekFramework/Futures/FutureTestTypes.h"

namespace TobbleTests {
namespace {

using namespace Basement::ZuvekFramework::Futures;
using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using Basement::ZuvekFramework::Futures::Util::CompositeFuture;

class CoroutineFutureTest : public LoopTest {};

TEST_F(CoroutineFutureTest, AScriptWithoutYieldsIsDoneInsideRun) {
    auto future = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        log.push_back("body");
        // This statement is what makes the lambda a coroutine; without it or a yield it would be
        // an ordinary function lacking a return value.
        co_return;
    });
    EXPECT_FALSE(future->isRun());
    future->Run();
    EXPECT_TRUE(future->isDone());
    EXPECT_EQ(Joined(), "body");
}

// A typical script: wait half a second, then a group of two steps, then finish.
TEST_F(CoroutineFutureTest, AScriptWaitsForEachStepInTurn) {
    auto first = std::make_shared<ProbeFuture>(&log, "a");
    auto second = std::make_shared<ProbeFuture>(&log, "b");
    auto group = std::make_shared<CompositeFuture>(std::initializer_list<IFuturePtr>{first, second});
    // Inputs are passed as parameters, which are copied into the coroutine's frame; captures would
    // stay in the lambda object, which must then outlive the script.
    auto future = FutureUtils::Coroutine(
        [](std::vector<std::string>* out, IFuturePtr both) -> FutureEnumerator {
            out->push_back("start");
            co_yield FutureUtils::Wait(0.5f)->Run();
            out->push_back("waited");
            co_yield both->Run();
            out->push_back("grouped");
        },
        &log, IFuturePtr(group));
    future->Run();
    // Three frames make 0.375 s, still short of 0.5; the fourth resumes the script, which starts
    // both group members in that same frame.
    Frames(3, 0.125f);
    EXPECT_EQ(Joined(), "start");
    Frame(0.125f);
    EXPECT_EQ(Joined(), "start waited a.OnRun b.OnRun");
    first->Complete(false);
    // A cancelled member counts as finished for the group, so this call completes the group and
    // runs the script to its end without another frame.
    second->Cancel();
    EXPECT_EQ(Joined(), "start waited a.OnRun b.OnRun a.OnComplete b.OnComplete grouped");
    EXPECT_TRUE(future->isDone());
}

TEST_F(CoroutineFutureTest, CancellingTheFutureCancelsTheAwaitedStep) {
    auto step = std::make_shared<ProbeFuture>();
    auto group = std::make_shared<CompositeFuture>(std::initializer_list<IFuturePtr>{step});
    auto future = FutureUtils::Coroutine(
        [this](IFuturePtr awaited) -> FutureEnumerator {
            co_yield awaited->Run();
            log.push_back("after");
        },
        IFuturePtr(group));
    future->Run();
    // The cancel passes from the future to the group and on to its step, and the script is not
    // resumed by it.
    future->Cancel();
    EXPECT_TRUE(group->isCancelled() && step->isCancelled());
    EXPECT_TRUE(log.empty());
}

TEST_F(CoroutineFutureTest, AnAwaitedStepCancelledFromOutsideResumesTheScript) {
    auto step = std::make_shared<ProbeFuture>();
    auto future = FutureUtils::Coroutine(
        [this](IFuturePtr awaited) -> FutureEnumerator {
            co_yield awaited->Run();
            log.push_back(awaited->isCancelled() ? "saw cancel" : "saw done");
        },
        IFuturePtr(step));
    future->Run();
    // Cancelling just the step does not cancel the script's future; the script continues and can
    // ask the step how it ended.
    step->Cancel();
    EXPECT_EQ(Joined(), "saw cancel");
    EXPECT_TRUE(future->isDone());
}

TEST_F(CoroutineFutureTest, CompletingTheFutureFromOutsideLeavesTheStepRunning) {
    auto step = std::make_shared<ProbeFuture>();
    auto future = FutureUtils::Coroutine(
        [this](IFuturePtr awaited) -> FutureEnumerator {
            co_yield awaited->Run();
            log.push_back("after");
        },
        IFuturePtr(step));
    future->Run();
    // Completing differs from cancelling: the step is left running, and its later completion no
    // longer resumes the script.
    future->Complete(true);
    EXPECT_TRUE(step->isRun() && !step->isDone() && !step->isCancelled());
    step->Complete(false);
    EXPECT_TRUE(log.empty());
}

TEST_F(CoroutineFutureTest, YieldingNullWaitsForeverUntilCancelled) {
    engine::ScopedLogCapture capture;
    // With no step there is nothing to resume the script, so a warning is logged and only the
    // outer future can end the wait.
    auto future = FutureUtils::Coroutine([]() -> FutureEnumerator { co_yield nullptr; });
    future->Run();
    Frames(5, 1.0f);
    EXPECT_TRUE(future->isRun() && !future->isDone());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "yielded nothing"));
    future->Cancel();
    EXPECT_TRUE(future->isCancelled());
}

TEST_F(CoroutineFutureTest, FinishedStepsAreTakenInsideOneCall) {
    // The large count would exhaust the stack if each finished step resumed the script through a
    // nested call; they have to be taken in a loop.
    for (int count : {5, 100000}) {
        int steps = 0;
        auto future = FutureUtils::Coroutine(
            [&steps](int n) -> FutureEnumerator {
                for (int i = 0; i < n; ++i) {
                    ++steps;
                    co_yield FutureUtils::DummyBreak()->Run();
                }
            },
            count);
        future->Run();
        EXPECT_TRUE(future->isDone());
        EXPECT_EQ(steps, count);
    }
}

TEST_F(CoroutineFutureTest, ScriptErrorsReachTheCallerAndReuseIsNotSupported) {
    auto failing = FutureUtils::Coroutine([]() -> FutureEnumerator {
        throw engine::InvalidOperationException("script failure");
        // Never reached, but needed to make the lambda a coroutine, so that the throw happens in
        // Run and not while the future is being built.
        co_return;
    });
    EXPECT_THROW(failing->Run(), engine::InvalidOperationException);
    // The error leaves the future started but unfinished; it is neither completed nor cancelled
    // for the caller.
    EXPECT_TRUE(failing->isRun() && !failing->isDone());

    auto done = FutureUtils::Coroutine([]() -> FutureEnumerator { co_return; });
    done->Run();
    EXPECT_THROW(done->Reuse(), engine::NotSupportedException);
}

TEST_F(CoroutineFutureTest, AScriptThatCancelsItselfStopsAtItsYield) {
    std::shared_ptr<IFuture> self;
    auto future = FutureUtils::Coroutine([&]() -> FutureEnumerator {
        log.push_back("before");
        // The script is still executing here, so the cancel cannot stop it at once; it runs on to
        // the yield and is not resumed, even though the yielded step is already finished.
        self->Cancel();
        co_yield FutureUtils::DummyBreak()->Run();
        log.push_back("after");
    });
    // The script reaches its own future through this variable, so it has to be set before Run.
    self = future;
    future->Run();
    EXPECT_TRUE(future->isCancelled());
    EXPECT_EQ(Joined(), "before");
    self.reset();
}

}  // namespace
}  // namespace TobbleTests

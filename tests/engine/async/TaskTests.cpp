/*
 * Exercises tasks from their start to the point where the result, error or cancellation reaches
 * whoever waits. Tests complete sources by hand to resume coroutines inside the completing call,
 * or step RunFrame for work that comes back through the main thread or the frame loop. Failures
 * are followed into the awaiter or, when nobody looks, into the log. A pooled completion source
 * written here shows the full cycle of arming, polling, reading and reuse.
 */
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/CompletionCore.h"
#include "engine/async/Progress.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskPool.h"
#include "engine/async/Tasks.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Thread.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

class TaskTests : public AsyncFixture {};

// Takes the source by value, so the coroutine has its own copy, and completing the caller's copy
// still completes the task awaited here.
Task<int> Twice(TaskCompletionSource<int> source) {
    const int value = co_await source.GetTask();
    co_return value * 2;
}

TEST_F(TaskTests, CoroutinesStartAtOnceAndResumeWhenTheAwaitedTaskCompletes) {
    std::vector<std::string> steps;
    TaskCompletionSource<int> source;
    auto body = [&]() -> Task<std::string> {
        steps.push_back("started");
        const int value = co_await Twice(source);
        steps.push_back("resumed");
        co_return std::to_string(value);
    };
    Task<std::string> task = body();
    EXPECT_EQ(steps, (std::vector<std::string>{"started"}));
    // Asking an unfinished task for its result throws instead of blocking.
    EXPECT_THROW(task.Result(), InvalidOperationException);
    // Resumes Twice and then the body inside this call, so 21 * 2 is ready as "42" without a
    // frame.
    source.SetResult(21);
    EXPECT_EQ(steps.back(), "resumed");
    EXPECT_EQ(task.Result(), "42");
    // A source completes once: a second SetResult throws, while the Try form reports the same
    // refusal by returning false.
    EXPECT_THROW(source.SetResult(1), InvalidOperationException);
    EXPECT_FALSE(source.TrySetCanceled());
}

TEST_F(TaskTests, ErrorsAndCancellationReachTheAwaiter) {
    auto fails = []() -> Task<int> {
        throw ArgumentException("bad");
        // Not reached, but its presence makes the lambda a coroutine. Without it the exception
        // would leave the call directly instead of being stored in the task. The co_return in the
        // next lambda does the same.
        co_return 0;
    };
    auto cancels = []() -> Task<> {
        throw OperationCanceledException();
        co_return;
    };
    EXPECT_TRUE(fails().IsFaulted());
    // The exception type decides the outcome: OperationCanceledException ends a task as canceled,
    // not as faulted.
    EXPECT_TRUE(cancels().IsCanceled());

    std::string seen;
    auto awaiter = [&]() -> Task<> {
        try {
            co_await fails();
        } catch (const ArgumentException& e) {
            seen += e.Message();
        }
        try {
            co_await cancels();
        } catch (const OperationCanceledException&) {
            seen += "+canceled";
        }
    };
    EXPECT_TRUE(awaiter().IsCompletedSuccessfully());
    EXPECT_EQ(seen, "bad+canceled");
}

TEST_F(TaskTests, ForgottenTaskFailureIsLoggedWithItsOriginAndTheFrameGoesOn) {
    TaskCompletionSource<> gate;
    auto work = [&]() -> Task<> {
        co_await gate.GetTask();
        throw InvalidOperationException("boom after gate");
    };
    work().Forget("Shop.Refresh");
    Task<> nextFrame = Tasks::NextFrame();
    // The body throws while it is resumed from here. The error goes to the log and does not come
    // out of SetResult.
    gate.SetResult();
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "boom after gate"));
    bool namedOrigin = false;
    for (const auto& entry : log->Entries()) {
        namedOrigin = namedOrigin || entry.context.find("Shop.Refresh") != std::string::npos;
    }
    EXPECT_TRUE(namedOrigin);
    RunFrames(2);
    EXPECT_TRUE(nextFrame.IsCompletedSuccessfully());
}

TEST_F(TaskTests, UnobservedFailureIsLoggedWhenTheLastCopyGoesButAnObservedOneIsNot) {
    {
        // The inner block matters: the failure is reported when this last copy is destroyed at its
        // end, so the log is checked after it.
        Task<> dropped =
            Task<>::FromException(std::make_exception_ptr(InvalidOperationException("nobody looked")));
    }
    EXPECT_TRUE(log->Contains("nobody looked"));
    log->Clear();
    {
        Task<> read = Task<>::FromException(std::make_exception_ptr(InvalidOperationException("was read")));
        // Looking at the exception counts as observing it, which keeps the destructor from logging
        // it.
        EXPECT_TRUE(read.Exception());
    }
    EXPECT_FALSE(log->Contains("was read"));
}

TEST_F(TaskTests, WhenAllKeepsOrderAndReportsTheFirstFailure) {
    TaskCompletionSource<int> a, b;
    Task<std::vector<int>> both = Tasks::WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    // Completed in reverse, to show that results follow the order of the input and not of
    // completion.
    b.SetResult(2);
    EXPECT_FALSE(both.IsCompleted());
    a.SetResult(1);
    EXPECT_EQ(both.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<> c, d, e;
    Task<> all = Tasks::WhenAll({c.GetTask(), d.GetTask(), e.GetTask()});
    c.SetCanceled();
    // The cancellation came first, yet a failure outranks it: the combined task ends faulted. It
    // ends canceled when, as in the last case, no task failed.
    d.SetException(std::make_exception_ptr(ArgumentException("second")));
    EXPECT_FALSE(all.IsCompleted());  // waits for every task
    e.SetResult();
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.GetResult(), ArgumentException);

    Task<> canceled = Tasks::WhenAll({Task<>::FromCanceled(), Task<>::CompletedTask()});
    EXPECT_TRUE(canceled.IsCanceled());
}

TEST_F(TaskTests, WorkerRunContinuesOnTheMainThreadAtTheNextFrame) {
    // Written on the worker and read on the main thread, hence atomic. resumedThread needs no such
    // care, as it is written after the return to the main thread.
    std::atomic<int> workerThread{0};
    int resumedThread = 0;
    auto body = [&]() -> Task<int> {
        const auto work = [&] {
            workerThread = Thread::CurrentManagedThreadId();
            return 7;
        };
        const int value = co_await Tasks::Run(work);
        resumedThread = Thread::CurrentManagedThreadId();
        co_return value;
    };
    Task<int> task = body();
    // The frames are what brings the coroutine back, so waiting alone would not finish it. The
    // limit of 500 rounds of at least 2 ms gives a stuck worker about a second, then lets the test
    // fail instead of hang.
    for (int i = 0; i < 500 && !task.IsCompleted(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        RunFrame();
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 7);
    EXPECT_NE(workerThread.load(), Thread::MainManagedThreadId());
    EXPECT_EQ(resumedThread, Thread::MainManagedThreadId());
}

TEST_F(TaskTests, ContinueWithAndProgressRunThroughThePostQueue) {
    TaskCompletionSource<int> source;
    int continued = 0;
    std::vector<float> reports;
    Progress<float> progress([&](float v) { reports.push_back(v); });
    source.GetTask().ContinueWith([&](const Task<int>& t) { continued = t.Result(); });
    // Completing and reporting only queue their callbacks, so both are still outstanding at the
    // checks below and one frame delivers them.
    source.SetResult(5);
    progress.Report(0.5f);
    EXPECT_EQ(continued, 0);  // never inside the completing call
    EXPECT_TRUE(reports.empty());
    RunFrame();
    EXPECT_EQ(continued, 5);
    EXPECT_EQ(reports, (std::vector<float>{0.5f}));
}

TEST_F(TaskTests, PerFrameWaitsCompleteAtTheirTimings) {
    int flag = 0;
    Task<> nextFrame = Tasks::NextFrame();
    Task<> until = Tasks::WaitUntil([&] { return flag == 1; });
    Task<> endOfFrame = Tasks::WaitForEndOfFrame();
    Time::SetTimeScale(0.0f);  // no physics steps, so the fixed-step wait holds
    Task<> fixedStep = Tasks::WaitForFixedUpdate();
    RunFrame();
    EXPECT_TRUE(nextFrame.IsCompleted());
    EXPECT_TRUE(endOfFrame.IsCompleted());
    EXPECT_FALSE(until.IsCompleted());
    EXPECT_FALSE(fixedStep.IsCompleted());
    flag = 1;
    Time::SetTimeScale(1.0f);
    // With the time scale back at 1 this frame contains a physics step, which releases the
    // fixed-step wait as well.
    RunFrame();
    EXPECT_TRUE(until.IsCompleted());
    EXPECT_TRUE(fixedStep.IsCompleted());

    Task<> throws = Tasks::WaitUntil([]() -> bool { throw InvalidOperationException("predicate"); });
    RunFrame();
    EXPECT_TRUE(throws.IsFaulted());
    // Also observes the failure, so it is not logged as unobserved when the task goes.
    EXPECT_TRUE(throws.Exception());
}

// A reusable completion source in the pooled style: armed by Create, polled by a loop step,
// returned to its pool when its result is read.
class PolledSource final : public ICompletionSource<void> {
public:
    static inline TaskPool<PolledSource> pool{"PolledSource"};
    // Counts real allocations, which tells a reused source from a new one.
    static inline int constructed = 0;
    PolledSource* nextNode = nullptr;

    // Prefers an idle source and allocates only when the pool is empty. The predicate and token
    // are stored before the step is registered, so Step finds them ready. The task is tied to the
    // core's current version, which marks it as belonging to this use of the source. The step
    // holds a raw pointer, so the source must not be deleted while it is registered.
    static Task<> Create(std::function<bool()> done, CancellationToken token) {
        PolledSource* source = nullptr;
        if (!pool.TryPop(source)) {
            source = new PolledSource();
            ++constructed;
        }
        source->_done = std::move(done);
        source->_token = token;
        LoopSteps::Add(LoopTiming::Update, [source] { return source->Step(); });
        return Tasks::FromSource<void>(*source, source->_core.Version());
    }
    // Frees idle sources only. One that is in use is not in the pool and is left alone.
    static void DeletePool() {
        PolledSource* source = nullptr;
        while (pool.TryPop(source)) {
            delete source;
        }
    }

    TaskStatus GetStatus(std::uint16_t token) override { return _core.GetStatus(token); }
    TaskStatus UnsafeGetStatus() override { return _core.UnsafeGetStatus(); }
    void OnCompleted(void (*c)(void*), void* state, std::uint16_t token) override {
        _core.OnCompleted(c, state, token);
    }
    // Reading the result ends this use: the source goes back to the pool whether the core returns
    // or throws. The rethrow comes after Return, which is fine since the exception being handled
    // stays alive until the handler is left.
    void GetResult(std::uint16_t token) override {
        try {
            _core.GetResult(token);
        } catch (...) {
            Return();
            throw;
        }
        Return();
    }

private:
    // Returns true to be polled again and false once the wait is over. Cancellation is looked at
    // first, so a canceled wait does not call its predicate again. No member is touched after the
    // core completes, because an awaiter that reads the result hands this source back to the pool.
    bool Step() {
        if (_token.IsCancellationRequested()) {
            _core.TrySetCanceled();
            return false;
        }
        if (!_done()) {
            return true;
        }
        _core.TrySetResult();
        return false;
    }
    // Cleans up before pushing: the predicate is dropped with whatever it captured, and the core
    // is reset for a new use. The push has to stay last, since from then on the source can be
    // handed out again.
    void Return() {
        _core.Reset();
        _done = nullptr;
        _token = {};
        pool.Push(this);
    }

    CompletionCore<> _core;
    std::function<bool()> _done;
    CancellationToken _token;
};

TEST_F(TaskTests, PooledSourceIsReusedAndCancellationReleasesIt) {
    // The pool and the counter are static, so both are brought to a known state before the sizes
    // and counts below are compared.
    PolledSource::DeletePool();
    PolledSource::constructed = 0;
    CancellationTokenSource source;
    bool canceled = false;
    auto waiter = [&]() -> Task<> {
        try {
            // Can never end the wait, so only the cancellation can.
            const auto never = [] { return false; };
            co_await PolledSource::Create(never, source.Token());
        } catch (const OperationCanceledException&) {
            canceled = true;
        }
    };
    Task<> first = waiter();
    RunFrame();
    source.Cancel();
    // Cancel only raises the request; the polling step notices it in this frame and completes the
    // wait.
    RunFrame();
    EXPECT_TRUE(canceled);
    EXPECT_EQ(PolledSource::pool.Size(), 1u);  // released to its pool
    bool reported = false;
    for (const auto& [name, idle] : TaskPools::Sizes()) {
        reported = reported || (name == "PolledSource" && idle == 1u);
    }
    EXPECT_TRUE(reported);

    int frames = 0;
    // The predicate is asked once per frame, so it turns true in the second one. The empty token
    // cannot be canceled.
    Task<> second = PolledSource::Create([&] { return ++frames == 2; }, {});
    RunFrames(2);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(PolledSource::constructed, 1);  // the same source served both waits

    // A token of an earlier use is refused.
    PolledSource* pooled = nullptr;
    // The pop succeeds although the test never asked `second` for its result, so the source was
    // already back when that task completed.
    ASSERT_TRUE(PolledSource::pool.TryPop(pooled));
    EXPECT_THROW(pooled->GetStatus(0), InvalidOperationException);
    // Popped by hand for the check, so it has to go back for DeletePool to free it.
    PolledSource::pool.Push(pooled);
    PolledSource::DeletePool();
}

}  // namespace
}  // namespace engine::testing

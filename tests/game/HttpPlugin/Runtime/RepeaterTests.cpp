/*
 * Checks the retry decorators, the reachability waiter and the task helpers by counting and timing
 * the sends that reach a scripted operation. Most tests step a manual clock in frames of 10 ms, so
 * pauses of whole seconds are measured without real waiting; the last one runs a retry against the
 * loopback server on the wall clock. The test keeps its own pointer to the wrapped operation,
 * because the record of sends lives there while the decorator hands back only the final response.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/base/Exceptions.h"
#include "engine/platform/system/Device.h"
#include "engine/scene/Time.h"
#include "game/HttpPlugin/Runtime/Policies/RepeaterExtensions.h"
#include "game/HttpPlugin/Runtime/Policies/TaskExtensions.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"
#include "tests/game/HttpPlugin/Runtime/HttpFixture.h"

namespace HttpTesting {
namespace {

using namespace Http;

struct CodeResponse : IHttpResponse {
    explicit CodeResponse(int value) : code(value) {}
    std::int32_t ResponseCode() const override { return code; }
    const HttpDictionary& Headers() const override { return headers; }
    int code;
    HttpDictionary headers;
};

// Answers with the scripted codes in turn (the last repeats) and records the real time of each send.
struct ScriptedOperation : IHttpOperation<CodeResponse> {
    // The list must hold at least one code, since SendAsync indexes it with codes.size() - 1 as
    // the upper limit.
    explicit ScriptedOperation(std::vector<int> list) : codes(std::move(list)) {}
    engine::Task<std::shared_ptr<CodeResponse>> SendAsync(engine::CancellationToken) override {
        // The send is recorded before the code is picked, so sends.size() - 1 is the index of this
        // send. With {404, 404, 201} the third send has index 2 and answers 201; with {500} the
        // index stays at 0.
        sends.push_back(engine::Time::RealtimeSinceStartupAsDouble());
        const int code = codes[std::min(sends.size() - 1, codes.size() - 1)];
        // The answer is complete on return, so the time between two sends is the repeater's pause
        // alone.
        return engine::Task<std::shared_ptr<CodeResponse>>::FromResult(std::make_shared<CodeResponse>(code));
    }
    std::vector<int> codes;
    std::vector<double> sends;
};

class RepeaterTest : public engine::testing::AsyncFixture {
protected:
    // Frames of 10 ms of manual real time until the task ends (at most 30 s).
    template <class T>
    void RunUntilDone(const engine::Task<T>& task) {
        // The bound keeps a repeater that goes on for ever from hanging the run. The loop can
        // therefore end with the task unfinished, and callers must check the task themselves.
        for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
            RunFrame(0.01);
        }
    }
    int Retries() const {
        int count = 0;
        for (const auto& entry : log->Entries()) {
            // The comparison adds 0 or 1 for each entry, so the wording of this log message is
            // part of what the tests fix.
            count += entry.message.find("[BaseRepeater] Retry to perform operation in") != std::string::npos;
        }
        return count;
    }
};

TEST_F(RepeaterTest, PausesAndAttemptsAsConfigured) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        int kind;  // 0 uniform default, 1 incremental default, 2 incremental MaxDelay 1500, 3 uniform 3 x 250
        std::vector<double> gaps;
        int result;
    };
    // Codes 404, 500 and 503 are sent again, while 399 and 0 are returned after one send. By
    // default the uniform repeater makes two sends and the incremental one three, with its second
    // pause twice the first.
    const Case cases[] = {
        {"500 then 200", {500, 200}, 0, {1.0}, 200},
        {"always 503", {503}, 0, {1.0}, 503},
        {"399 at once", {399}, 0, {}, 399},
        {"transport 0 at once", {0}, 0, {}, 0},
        {"incremental", {500}, 1, {1.0, 2.0}, 500},
        {"incremental capped", {500}, 2, {1.0, 1.5}, 500},
        {"uniform three sends", {404, 404, 201}, 3, {0.25, 0.25}, 201},
    };
    for (const Case& c : cases) {
        // The fixture's log spans all cases, so it is emptied for Retries to count this case
        // alone.
        log->Clear();
        auto operation = std::make_shared<ScriptedOperation>(c.codes);
        std::shared_ptr<IHttpOperation<CodeResponse>> decorated;
        if (c.kind == 0) {
            decorated = UniformRepeaterExtensions::AddUniformRepeater(operation);
        } else if (c.kind == 1) {
            decorated = IncrementalRepeaterExtensions::AddIncrementalRepeater(operation);
        } else if (c.kind == 2) {
            // The limit is in milliseconds: the first pause of 1.0 s stays below it, the second is
            // cut from 2.0 s to 1.5 s.
            decorated = IncrementalRepeaterExtensions::SetMaxDelay(
                IncrementalRepeaterExtensions::AddIncrementalRepeater(operation), 1500);
        } else {
            // The default of two sends would end at the second 404; the third attempt is needed to
            // reach 201.
            decorated = UniformRepeaterExtensions::SetMaxAttempts(
                UniformRepeaterExtensions::SetDelay(UniformRepeaterExtensions::AddUniformRepeater(operation),
                                                    250),
                3);
        }
        auto task = decorated->SendAsync({});
        RunUntilDone(task);
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(task.Result()->ResponseCode(), c.result) << c.name;
        // A case with n pauses has n + 1 sends, so an empty gap list means one send. The check is
        // an ASSERT because the loop below indexes sends by this count.
        ASSERT_EQ(operation->sends.size(), c.gaps.size() + 1) << c.name;
        for (std::size_t i = 0; i < c.gaps.size(); ++i) {
            // A pause can end only on a frame, so a gap may be up to 10 ms too long; the last
            // millisecond is for rounding.
            EXPECT_NEAR(operation->sends[i + 1] - operation->sends[i], c.gaps[i], 0.011) << c.name;
        }
        EXPECT_EQ(Retries(), static_cast<int>(c.gaps.size())) << c.name;
    }
}

TEST_F(RepeaterTest, InfinityRetriesUntilCancelledAndEachSendStartsAfresh) {
    auto operation = std::make_shared<ScriptedOperation>(std::vector<int>{500});
    auto repeater =
        UniformRepeaterExtensions::MakeInfinity(UniformRepeaterExtensions::AddUniformRepeater(operation));
    engine::CancellationTokenSource source;
    auto task = repeater->SendAsync(source.Token());
    // 1050 frames make 10.5 s, with sends at about 0, 1, 2 and so on to 10 s, which is 11. The
    // spare half second keeps frame rounding from changing the count.
    for (int i = 0; i < 1050; ++i) {
        RunFrame(0.01);
    }
    EXPECT_EQ(operation->sends.size(), 11u);
    source.Cancel();
    // No frame runs after Cancel, so the cancel itself must end the pending pause.
    EXPECT_TRUE(task.IsCanceled());

    // A default repeater sent twice makes two sends each time.
    auto twice = std::make_shared<ScriptedOperation>(std::vector<int>{500});
    auto uniform = UniformRepeaterExtensions::AddUniformRepeater(twice);
    for (int round = 0; round < 2; ++round) {
        auto send = uniform->SendAsync({});
        RunUntilDone(send);
        ASSERT_TRUE(send.IsCompleted());
    }
    // Two rounds of two sends: an attempt count carried over from the first round would end the
    // second one early.
    EXPECT_EQ(twice->sends.size(), 4u);
}

TEST_F(RepeaterTest, TaskOperations) {
    // DelayWithoutException ends normally, at once for a cancelled token and when cancelled midway.
    engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(TaskExtensions::DelayWithoutException(1000, cancelled.Token()).IsCompletedSuccessfully());
    engine::CancellationTokenSource midway;
    auto delay = TaskExtensions::DelayWithoutException(1000, midway.Token());
    // Only 100 ms of the 1000 ms pass here, so the end checked below can come only from the
    // cancel.
    RunFrames(10, 0.01);
    midway.Cancel();
    EXPECT_TRUE(delay.IsCompletedSuccessfully());

    // Reachability: at once when connected; otherwise asked again every 1000 ms.
    EXPECT_TRUE(TaskExtensions::WaitForInternetReachableAsync({}).IsCompletedSuccessfully());
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto wait = TaskExtensions::WaitForInternetReachableAsync({});
    RunFrames(50, 0.01);
    // The device is reachable after 0.5 s, but the next question comes at 1.0 s: at 0.9 s the wait
    // is still open, at 1.05 s it is over.
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    RunFrames(40, 0.01);
    EXPECT_FALSE(wait.IsCompleted());
    RunFrames(15, 0.01);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    // The reachability waiter sends once, after the device is reachable again.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto held = std::make_shared<ScriptedOperation>(std::vector<int>{500});
    auto waiter = InternetReachabilityWaiterExtensions::AddInternetReachabilityWaiter(held)->SendAsync({});
    // These 1.5 s include one question that finds no network. The next is due at 2 s, and the 110
    // frames further down reach 2.6 s.
    RunFrames(150, 0.01);
    EXPECT_TRUE(held->sends.empty());
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RunFrames(110, 0.01);
    ASSERT_TRUE(waiter.IsCompletedSuccessfully());
    EXPECT_EQ(waiter.Result()->ResponseCode(), 500);
    EXPECT_EQ(held->sends.size(), 1u) << "no retry";

    // PostToMainThread: later on the main thread, never inside the call; elsewhere a null context.
    int seen = 0;
    TaskExtensions::PostToMainThread<int>([&seen](int value) { seen = value; }, 7);
    EXPECT_EQ(seen, 0);
    RunFrame();
    EXPECT_EQ(seen, 7);
    bool raised = false;
    // The exception is caught inside the thread because one that left the thread function would
    // terminate the process. The join makes raised readable here without a lock.
    std::thread([&] {
        try {
            TaskExtensions::PostToMainThread<int, int>([](int, int) {}, 1, 2);
        } catch (const engine::NullReferenceException&) {
            raised = true;
        }
    }).join();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Current SynchronizationContext is null."));
    // The refused call must not leave its action in the queue.
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 0u);
}

using RepeaterServerTest = HttpFixture;

// The pause between the two answers is real time here, about one second of the ten that Finish
// allows.
TEST_F(RepeaterServerTest, UniformRepeaterAgainstTheServer) {
    server.Enqueue("/r", 503);
    server.Enqueue("/r", 200, "ok");
    auto client = std::make_shared<WebHttpClient>(server.Url());
    auto task = UniformRepeaterExtensions::AddUniformRepeater(client->Get("/r"))->SendAsync({});
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(task.Result()->ResponseCode(), 200);
    EXPECT_EQ(task.Result()->Body(), "ok");
    EXPECT_EQ(server.RequestCount("/r"), 2u);
}

}  // namespace
}  // namespace HttpTesting

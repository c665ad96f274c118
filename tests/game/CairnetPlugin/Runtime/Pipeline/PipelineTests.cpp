/*
 * Drives pipelines of small scripted tasks and checks which tasks run, in what order, and how the
 * pipeline ends. Tasks note their preparation and their run in a shared journal, which the tests
 * compare with the expected sequence. The builder collects the tasks and builds a pipeline, which
 * is then run directly or handed to an executor that queues it behind others. Tasks that wait are
 * held by a completion source, so a test can act while a pipeline is halfway, then complete the
 * source and run a frame to let it go on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Log.h"
#include "game/CairnetPlugin/Runtime/Pipeline/Pipeline.h"
#include "game/CairnetPlugin/Runtime/Pipeline/PipelineBuilder.h"
#include "game/CairnetPlugin/Runtime/Pipeline/PipelineExecutor.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/CallJournal.h"

namespace Modules::Cairnet::Pipeline::test {
namespace {

using Strings = std::vector<std::string>;

// What the application's tasks work on: a journal of what ran.
struct Journal : IPipelineContext {
    TobbleTestSupport::CallJournal calls;
};

// An application task: notes "<name>" when it runs and answers its result, or throws, or waits.
class Step final : public IPipelineTask<Journal> {
public:
    Step(std::string stepName, PipelineTaskRunCase stepRunCase,
         PipelineTaskStatus stepResult = PipelineTaskStatus::Succeeded)
        : name(std::move(stepName)), runCase(stepRunCase), result(stepResult) {}

    PipelineTaskRunCase RunCase() const override { return runCase; }
    PipelineTaskStatus Status() const override { return status; }
    void Prepare(IPipelineOf<Journal>& pipeline) override {
        // Noted before the throw, so the journal also shows a preparation that failed.
        pipeline.Context().calls.Note(name + ".prepare");
        if (failPrepare) {
            throw std::runtime_error("cannot prepare " + name);
        }
    }
    engine::Task<PipelineTaskStatus> ExecuteAsync(IPipelineOf<Journal>& pipeline, Journal& journal) override {
        // The note comes first, so a task that throws or waits still counts as having run.
        journal.calls.Note(name);
        if (throwAtOnce) {
            throw std::runtime_error(name + " threw");
        }
        if (wait) {
            // With a wait set, the status stays None until the source is completed; without one,
            // the task is already finished when it is returned.
            return Finish(pipeline, wait->GetTask());
        }
        status = result;
        return engine::Task<PipelineTaskStatus>::FromResult(result);
    }

    bool throwAtOnce = false;
    bool failPrepare = false;
    std::shared_ptr<engine::TaskCompletionSource<>> wait;

private:
    // A coroutine keeps its parameters in its own frame, so the awaited task lives across the
    // suspension. It reaches the fields through this, however, and that does not keep the Step
    // alive: someone has to hold it until the wait is over.
    engine::Task<PipelineTaskStatus> Finish(IPipelineOf<Journal>&, engine::Task<> waited) {
        co_await waited;
        status = result;
        co_return result;
    }
    std::string name;
    PipelineTaskRunCase runCase;
    PipelineTaskStatus result;
    PipelineTaskStatus status = PipelineTaskStatus::None;
};

class PipelineTest : public engine::testing::SceneFixture {
protected:
    // The builder gets the same object that is returned, so a test can still set throwAtOnce,
    // failPrepare or wait on it afterwards, as long as it does so before the pipeline runs.
    std::shared_ptr<Step> Add(const std::string& name, PipelineTaskRunCase runCase,
                              PipelineTaskStatus result = PipelineTaskStatus::Succeeded) {
        auto step = std::make_shared<Step>(name, runCase, result);
        builder->AddTask(step);
        return step;
    }
    // Reads the builder's own context, which works because the built pipeline hands that same
    // journal to its tasks.
    const TobbleTestSupport::CallJournal& Calls() { return builder->Context().calls; }

    std::shared_ptr<PipelineBuilder<Journal>> builder = PipelineBuilder<Journal>::Create();
};

TEST_F(PipelineTest, AfterAFailureOnlyTasksThatAllowFailureRun) {
    using Case = PipelineTaskRunCase;
    const auto a = Add("A", Case::OnSuccess);
    const auto b = Add("B", Case::OnSuccess, PipelineTaskStatus::Failed);
    const auto c = Add("C", Case::OnSuccess);
    Add("D", Case::OnFailure);
    Add("E", Case::Always);
    const auto pipeline = builder->Build();
    const auto run = pipeline->ExecuteAsync();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(run.Result(), PipelineStatus::Failed);
    // All five are prepared before A runs, even C, which is later passed over. B's failure then
    // shuts out C, which wants success, while D and E still run.
    EXPECT_EQ(Calls(),
              (Strings{"A.prepare", "B.prepare", "C.prepare", "D.prepare", "E.prepare", "A", "B", "D", "E"}));
    // None is the value a Step starts with, so it shows that C was never executed.
    EXPECT_EQ(c->Status(), PipelineTaskStatus::None);
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Failed);
}

TEST_F(PipelineTest, TaskResultsThatAreNotFailures) {
    using Case = PipelineTaskRunCase;
    // OnFailure alone still runs where nothing failed; a task's Canceled neither fails nor cancels.
    Add("failure-only", Case::OnFailure);
    Add("canceled", Case::OnSuccess, PipelineTaskStatus::Canceled);
    Add("after", Case::OnSuccess);
    const auto run = builder->Build()->ExecuteAsync();
    EXPECT_EQ(run.Result(), PipelineStatus::Succeeded);
    // Count matches whole entries: "after.prepare" is in the journal too, yet the count is 1.
    EXPECT_EQ(Calls().Count("after"), 1U);
}

TEST_F(PipelineTest, AThrowingTaskCountsAsFailedAndIsRegistered) {
    const auto thrower = Add("thrower", PipelineTaskRunCase::Always);
    // This throws out of ExecuteAsync itself, before there is any task to await, so the pipeline
    // has to catch the call as well as the awaited result.
    thrower->throwAtOnce = true;
    Add("after", PipelineTaskRunCase::Always);
    const auto pipeline = builder->Build();
    // The result can be taken at once because no task here waits, so the run is complete when
    // ExecuteAsync returns.
    EXPECT_EQ(pipeline->ExecuteAsync().Result(), PipelineStatus::Failed);
    EXPECT_EQ(Calls().Count("after"), 1U);
    ASSERT_EQ(pipeline->Exceptions().InnerExceptions().size(), 1U);
    EXPECT_EQ(engine::ExceptionMessage(pipeline->Exceptions().InnerExceptions()[0]), "thrower threw");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "thrower threw"));
}

TEST_F(PipelineTest, ACancelDuringTheSecondTaskEndsCanceledAfterTheTasksThatAllowIt) {
    Add("first", PipelineTaskRunCase::Always);
    const auto second = Add("second", PipelineTaskRunCase::Always);
    second->wait = std::make_shared<engine::TaskCompletionSource<>>();
    Add("third", PipelineTaskRunCase::Always);
    Add("success-only", PipelineTaskRunCase::OnSuccess);
    const auto pipeline = builder->Build();
    const auto run = pipeline->ExecuteAsync();
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Running);
    // The second task is suspended at this point, and its own result will still be Succeeded. The
    // Canceled at the end therefore comes from this call alone. "third" allows any state and runs,
    // "success-only" is passed over.
    pipeline->Cancel();
    second->wait->SetResult();
    // Completing the source is followed by a frame, so that the awaiting coroutines can go on
    // before the run is checked.
    RunFrame();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(run.Result(), PipelineStatus::Canceled);
    EXPECT_EQ(Calls().Count("third"), 1U);
    EXPECT_EQ(Calls().Count("success-only"), 0U);
}

TEST_F(PipelineTest, ARunPipelineRefusesToRunOrJoinAnExecutorAgain) {
    const auto empty = builder->Build();
    EXPECT_EQ(empty->ExecuteAsync().Result(), PipelineStatus::Succeeded);
    // The refusal comes back as a faulted task, not as an exception from the call. A pipeline
    // without tasks has already succeeded by then.
    const auto again = empty->ExecuteAsync();
    ASSERT_TRUE(again.IsFaulted());
    EXPECT_EQ(engine::ExceptionMessage(again.Exception()), "The pipeline is already awaiting execution.");
    const auto executor = std::make_shared<PipelineExecutor>();
    // Caught by hand because the message is checked too; without the ADD_FAILURE an Add that
    // throws nothing would pass unnoticed.
    try {
        executor->Add(empty);
        ADD_FAILURE() << "a finished pipeline was accepted";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "The pipeline is already added to another pipeline executor");
    }
}

// A preparation error ends the pipeline Failed with the error registered, instead of Running for ever.
TEST_F(PipelineTest, APreparationErrorFailsThePipeline) {
    Add("fine", PipelineTaskRunCase::Always);
    Add("broken", PipelineTaskRunCase::Always)->failPrepare = true;
    const auto pipeline = builder->Build();
    const auto run = pipeline->ExecuteAsync();
    // A preparation error faults the returned task, unlike an exception from a running task, which
    // gives a normal result of Failed.
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Failed);
    EXPECT_TRUE(pipeline->IsCompleted());
    EXPECT_EQ(pipeline->Exceptions().InnerExceptions().size(), 1U);
    // "fine" was prepared before "broken" failed, but no task runs until all preparations have
    // succeeded.
    EXPECT_EQ(Calls().Count("fine"), 0U);
}

TEST_F(PipelineTest, AnIdleExecutorRunsThreePipelinesOneAfterAnotherInOrder) {
    const auto executor = std::make_shared<PipelineExecutor>();
    // One journal for all three pipelines, so the order between them can be seen and not just the
    // order within each.
    auto context = std::make_shared<Journal>();
    std::vector<std::shared_ptr<Step>> waits;
    for (const char* name : {"one", "two", "three"}) {
        auto pipelineBuilder = PipelineBuilder<Journal>::Create(context);
        auto step = std::make_shared<Step>(name, PipelineTaskRunCase::Always);
        step->wait = std::make_shared<engine::TaskCompletionSource<>>();
        waits.push_back(step);
        // The executor has to be set before BuildAndSubmit, which passes the finished pipeline to
        // it.
        pipelineBuilder->AddTask(step).SetExecutor(executor);
        pipelineBuilder->BuildAndSubmit();
    }
    // The first starts inside its Add; the others wait for it.
    EXPECT_TRUE(executor->IsRunning());
    // "two.prepare" is missing here: a queued pipeline is not even prepared until its turn comes.
    EXPECT_EQ(context->calls, (Strings{"one.prepare", "one"}));
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Each pass completes the wait of one pipeline and then runs a frame, in which the
        // executor can finish it and start the next.
        waits[i]->wait->SetResult();
        RunFrame();
    }
    EXPECT_EQ(context->calls,
              (Strings{"one.prepare", "one", "two.prepare", "two", "three.prepare", "three"}));
    EXPECT_FALSE(executor->IsRunning());
    // Three pipelines give one start and one finish message, since the executor reports a whole
    // busy stretch and not each pipeline in it.
    int started = 0;
    int finished = 0;
    for (const auto& entry : log->Entries()) {
        started += entry.message == "Executor: Started." ? 1 : 0;
        finished += entry.message == "Executor: Finished." ? 1 : 0;
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace Modules::Cairnet::Pipeline::test

/*
 * Runs queued pipelines one after another. Add claims a pipeline and queues it, Execute starts the
 * chain when nothing is running, and StartNext takes the front pipeline and makes itself the
 * continuation of that pipeline's task. isRunning stays true from the first start until StartNext
 * finds the queue empty, so an Add in between only lengthens the queue.
 */
#include "game/CairnetPlugin/Runtime/Pipeline/PipelineExecutor.h"

#include "engine/base/Thread.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Cairnet::Pipeline {

namespace {

// Returned by reference, so that the reset below and Instance work on the same pointer; after a
// reset Instance makes a new executor.
std::shared_ptr<PipelineExecutor>& Shared() {
    static std::shared_ptr<PipelineExecutor> instance;
    return instance;
}

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, [] { Shared().reset(); });

}  // namespace

std::shared_ptr<PipelineExecutor> PipelineExecutor::Instance() {
    auto& instance = Shared();
    if (!instance) {
        instance = std::make_shared<PipelineExecutor>();
    }
    return instance;
}

void PipelineExecutor::Add(std::shared_ptr<PipelineBase> pipeline) {
    if (!engine::Thread::IsMainThread()) {
        engine::Log::Error("Current SynchronizationContext is null.", "Pipeline");
        throw engine::NullReferenceException();
    }
    // The status change is the claim and comes before queuing, so a refused pipeline leaves the
    // queue untouched. Null raises the same error.
    if (!pipeline || !pipeline->TrySetWaitingToRun()) {
        throw engine::InvalidOperationException("The pipeline is already added to another pipeline executor");
    }
    pipelines.push_back(std::move(pipeline));
    Execute();
}

void PipelineExecutor::Execute() {
    if (isRunning || pipelines.empty()) {
        return;
    }
    engine::Log::Info("Executor: Started.", "Pipeline");
    isRunning = true;
    StartNext();
}

void PipelineExecutor::StartNext() {
    if (pipelines.empty()) {
        engine::Log::Info("Executor: Finished.", "Pipeline");
        isRunning = false;
        return;
    }
    const auto pipeline = std::move(pipelines.front());
    pipelines.pop_front();
    // The captured pointers keep the executor and the running pipeline alive for the continuation,
    // even if the shared instance is reset meanwhile.
    pipeline->ExecuteAsync().ContinueWith(
        [self = shared_from_this(), pipeline](engine::Task<PipelineStatus> done) {
            // The executor does not report a pipeline's fault; reading it marks it observed.
            (void)done.Exception();
            self->StartNext();
        });
}

}  // namespace Modules::Cairnet::Pipeline

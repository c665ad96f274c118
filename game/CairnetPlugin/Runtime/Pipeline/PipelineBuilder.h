#pragma once

#include <memory>

#include "game/CairnetPlugin/Runtime/Pipeline/Pipeline.h"
#include "game/CairnetPlugin/Runtime/Pipeline/PipelineExecutor.h"

namespace Modules::Cairnet::Pipeline {

// Collects tasks over one context and builds one pipeline over its own queue (not a copy), so a
// builder serves one pipeline. `PipelineBuilder<>::Create()` is over a NullPipelineContext.
template <class T = NullPipelineContext>
class PipelineBuilder {
public:
    using TaskPtr = typename Pipeline<T>::TaskPtr;

    static std::shared_ptr<PipelineBuilder> Create() { return Create(std::make_shared<T>()); }
    static std::shared_ptr<PipelineBuilder> Create(std::shared_ptr<T> context) {
        return std::shared_ptr<PipelineBuilder>(new PipelineBuilder(std::move(context)));
    }

    PipelineBuilder& AddTask(TaskPtr task) {
        tasks->push_back(std::move(task));
        return *this;
    }
    PipelineBuilder& SetExecutor(std::shared_ptr<PipelineExecutor> executor) {
        pipelineExecutor = std::move(executor);
        return *this;
    }
    T& Context() { return *context; }
    const std::shared_ptr<PipelineExecutor>& Executor() const { return pipelineExecutor; }

    std::shared_ptr<Pipeline<T>> Build() { return std::make_shared<Pipeline<T>>(context, tasks); }
    // Built and added to the executor set, else to PipelineExecutor::Instance().
    std::shared_ptr<Pipeline<T>> BuildAndSubmit() {
        auto pipeline = Build();
        (pipelineExecutor ? pipelineExecutor : PipelineExecutor::Instance())->Add(pipeline);
        return pipeline;
    }

private:
    explicit PipelineBuilder(std::shared_ptr<T> builderContext) : context(std::move(builderContext)) {}

    std::shared_ptr<typename Pipeline<T>::Queue> tasks = std::make_shared<typename Pipeline<T>::Queue>();
    std::shared_ptr<T> context;
    std::shared_ptr<PipelineExecutor> pipelineExecutor;
};

}  // namespace Modules::Cairnet::Pipeline

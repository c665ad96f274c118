#pragma once

#include <deque>
#include <memory>

#include "game/CairnetPlugin/Runtime/Pipeline/Pipeline.h"

namespace Modules::Cairnet::Pipeline {

template <class TPipeline>
class IPipelineExecutor {
public:
    virtual ~IPipelineExecutor() = default;
    virtual bool IsRunning() const = 0;
    virtual void Add(std::shared_ptr<TPipeline> pipeline) = 0;
};

// Runs whole pipelines strictly one at a time in the order added, on the main thread. An idle
// executor starts a new pipeline inside Add; the next one starts from a posted continuation once the
// current one has ended in any way, never inside its call.
class PipelineExecutor final : public IPipelineExecutor<PipelineBase>,
                               public std::enable_shared_from_this<PipelineExecutor> {
public:
    static std::shared_ptr<PipelineExecutor> Instance();

    bool IsRunning() const override { return isRunning; }
    // InvalidOperationException "The pipeline is already added to another pipeline executor" unless
    // the pipeline is at None. Main thread only.
    void Add(std::shared_ptr<PipelineBase> pipeline) override;
    void Execute();

private:
    void StartNext();

    std::deque<std::shared_ptr<PipelineBase>> pipelines;
    bool isRunning = false;
};

}  // namespace Modules::Cairnet::Pipeline

#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHostBuilder.h"

namespace Modules::Cairnet {

class AppHostBuilderExtension {
public:
    // Build, run, and log the run's outcome (main thread).
    static engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder);
    static engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder,
                                           std::shared_ptr<IAppLifecycleHandler> handler);
    // A continuation on the main thread that writes "Thread Id = {0}" and, when the run faulted, the
    // error as an exception; it then faults with that error too, so a caller awaiting the run learns
    // of the failure. Called off the main thread: "Current SynchronizationContext is null." and
    // NullReferenceException.
    static engine::Task<> ApplyAppExceptionLogger(engine::Task<> task);
};

}  // namespace Modules::Cairnet

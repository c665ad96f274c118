/*
 * Starts a host from a builder and wraps its run so that the outcome reaches the log. The handler
 * overload adds the handler before it builds, then follows the same path: Build, RunAsync,
 * ApplyAppExceptionLogger, LogOutcome.
 */
#include "game/CairnetPlugin/Runtime/AppHost/AppHostBuilderExtension.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Thread.h"

namespace Modules::Cairnet {

engine::Task<> AppHostBuilderExtension::BuildAndRunAsync(IAppHostBuilder& builder) {
    auto host = builder.Build();
    return ApplyAppExceptionLogger(host->RunAsync());
}

engine::Task<> AppHostBuilderExtension::BuildAndRunAsync(IAppHostBuilder& builder,
                                                         std::shared_ptr<IAppLifecycleHandler> handler) {
    builder.AddAppLifecycleHandler(std::move(handler));
    return BuildAndRunAsync(builder);
}

namespace {

engine::Task<> LogOutcome(engine::Task<> task) {
    // Kept outside the try so that the thread line is written after success and failure alike, and
    // before the error.
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    engine::Log::Info(engine::Format("Thread Id = {0}", engine::Thread::CurrentManagedThreadId()), "AppHost");
    if (error) {
        engine::Log::Exception(error, "AppHost");
        std::rethrow_exception(error);
    }
}

}  // namespace

// Not a coroutine itself, so the thread check runs at the call and throws straight to the caller,
// not through the returned task.
engine::Task<> AppHostBuilderExtension::ApplyAppExceptionLogger(engine::Task<> task) {
    if (!engine::Thread::IsMainThread()) {
        engine::Log::Error("Current SynchronizationContext is null.", "AppHost");
        throw engine::NullReferenceException();
    }
    return LogOutcome(std::move(task));
}

}  // namespace Modules::Cairnet

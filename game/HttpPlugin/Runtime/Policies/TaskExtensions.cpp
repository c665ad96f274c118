/*
 * Awaitable waits for the network code, plus the thread check behind the main-thread posting
 * templates. Both waits run on the real-time clock and differ in how a cancel ends them: the plain
 * delay swallows it, the reachability wait lets it through to the awaiting caller.
 */
#include "game/HttpPlugin/Runtime/Policies/TaskExtensions.h"

#include "engine/async/Tasks.h"
#include "engine/async/TimeClock.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/platform/system/Device.h"

namespace Http {

engine::Task<> TaskExtensions::DelayWithoutException(int milliseconds,
                                                     engine::CancellationToken cancellationToken) {
    // Leaves before a delay is even created for a token that is already cancelled.
    if (cancellationToken.IsCancellationRequested()) {
        co_return;
    }
    try {
        // Negative times count as none: -5 waits 0 ms.
        co_await engine::Tasks::Delay(milliseconds < 0 ? 0 : milliseconds, cancellationToken,
                                      engine::TimeClock::Realtime);
    } catch (...) {
        // Ends normally whatever ended the wait.
    }
}

engine::Task<> TaskExtensions::WaitForInternetReachableAsync(engine::CancellationToken cancellationToken) {
    // The token is looked at only while waiting, so a device that is already reachable completes
    // normally even with a cancelled token.
    while (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) {
        co_await engine::Tasks::Delay(ReachabilityPollMilliseconds, cancellationToken,
                                      engine::TimeClock::Realtime);
    }
}

void TaskExtensions::GetSynchronizationContext() {
    if (!engine::Thread::IsMainThread()) {
        engine::Log::Error(NoContextMessage, "TaskExtensions");
        throw engine::NullReferenceException(NoContextMessage);
    }
}

}  // namespace Http

#pragma once

#include <functional>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"

namespace Http {

// Small task operations the network clients share. Waits count real time.
class TaskExtensions {
public:
    static constexpr int ReachabilityPollMilliseconds = 1000;
    static constexpr const char* NoContextMessage = "Current SynchronizationContext is null.";

    // Completes after the delay, at once for a cancelled token, and normally (never cancelled or
    // faulted) when the token is cancelled meanwhile.
    static engine::Task<> DelayWithoutException(int milliseconds,
                                                engine::CancellationToken cancellationToken);
    // Completes once the device reports any internet reachability: asked at once, then every
    // 1000 ms; a cancel ends it cancelled.
    static engine::Task<> WaitForInternetReachableAsync(engine::CancellationToken cancellationToken);

    // Posts one later call of the action to the main thread's queue (never inside this call). Only
    // the main thread has a synchronisation context here: elsewhere "Current SynchronizationContext
    // is null." is logged and NullReferenceException raised. A missing action does nothing.
    template <class A>
    static void PostToMainThread(std::function<void(A)> action, A argument) {
        if (!action) {
            return;
        }
        GetSynchronizationContext();
        engine::MainThreadQueue::Post(
            [action = std::move(action), argument = std::move(argument)] { action(argument); });
    }
    template <class A, class B>
    static void PostToMainThread(std::function<void(A, B)> action, A first, B second) {
        if (!action) {
            return;
        }
        GetSynchronizationContext();
        engine::MainThreadQueue::Post([action = std::move(action), first = std::move(first),
                                       second = std::move(second)] { action(first, second); });
    }

    // Raises (after logging) when the calling thread is not the main thread.
    static void GetSynchronizationContext();
};

}  // namespace Http

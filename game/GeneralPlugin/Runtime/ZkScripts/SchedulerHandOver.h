#pragma once

#include <functional>

namespace Modules::General {

// Hands an action to the main-thread scheduler from any thread: CallMethodWithDelay with the
// target (the scheduler itself when null). The scheduler is made on the main thread only: from
// another thread, before one exists, the scheduling is first posted to the main thread.
class SchedulerHandOver {
public:
    static void CallWithDelay(const void* target, std::function<void()> action, float delay,
                              bool isNeedUnscaledDeltaTime);
};

}  // namespace Modules::General

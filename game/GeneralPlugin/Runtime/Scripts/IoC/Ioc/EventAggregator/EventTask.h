#pragma once

#include <exception>
#include <future>
#include <vector>

namespace Modules::General::Ioc {

// The task a handler answers with and a publication returns. A default-constructed (invalid) task
// stands for "no task".
using EventTask = std::shared_future<void>;

// Making and combining event tasks.
class EventTasks {
public:
    static EventTask Completed();
    static EventTask FromException(std::exception_ptr error);
    // Completes when every task has; faults with the error of a faulted task (an AggregateException
    // when several fault). When `logFaults` is set, each fault is also written to the log, since the
    // caller will not look at the result.
    static EventTask WhenAll(std::vector<EventTask> tasks, bool logFaults);
};

}  // namespace Modules::General::Ioc

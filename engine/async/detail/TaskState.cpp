/*
 * Completes a task once and passes control to whatever waits on it. Registration and completion
 * check the status under the same mutex, so a waiter is either in the list that completion takes
 * or learns that the task is already done. Continuations run after the lock is released, which
 * lets them call back into the state. Reading an error marks it observed, and the destructor
 * relies on that mark.
 */
#include "engine/async/detail/TaskState.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/scene/GuardedCall.h"

namespace engine::detail {

namespace {

// The type behind an exception_ptr shows only by rethrowing it. The pointer must not be null,
// which TrySetException checks first.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string OriginContext(const std::string& origin) {
    return origin.empty() ? std::string("Task") : "Task " + origin;
}

}  // namespace

TaskStateBase::~TaskStateBase() {
    // A failure nobody awaited or read would otherwise vanish: say so, once, with where it came from.
    if (Status() == TaskStatus::Faulted && !_observed) {
        Log::Exception(_error, OriginContext(_origin) + " (unobserved)");
    }
}

bool TaskStateBase::AddContinuation(std::coroutine_handle<> continuation) {
    std::lock_guard lock(_mutex);
    // On false the handle was not stored and nothing here will resume it.
    if (Status() != TaskStatus::Pending) {
        return false;
    }
    _continuations.push_back(Continuation{continuation, nullptr, Thread::IsMainThread()});
    return true;
}

void TaskStateBase::AddCallback(std::function<void(TaskStateBase&)> callback) {
    {
        std::lock_guard lock(_mutex);
        if (Status() == TaskStatus::Pending) {
            _continuations.push_back(Continuation{nullptr, std::move(callback), Thread::IsMainThread()});
            return;
        }
    }
    // Called after the lock is released, because a callback such as the one in Forget calls Error,
    // which takes the same mutex. An exception from this inline call reaches the caller.
    callback(*this);
}

std::exception_ptr TaskStateBase::Error() noexcept {
    std::lock_guard lock(_mutex);
    _observed = true;
    return _error;
}

void TaskStateBase::ThrowIfNotSucceeded() {
    switch (Status()) {
        case TaskStatus::Pending:
            throw InvalidOperationException("Not yet completed.");
        case TaskStatus::Succeeded:
            return;
        case TaskStatus::Faulted:
        case TaskStatus::Canceled:
            // Going through Error marks the failure observed, so the destructor does not report it
            // again.
            std::rethrow_exception(Error());
    }
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    if (!error) {
        throw ArgumentNullException("exception");
    }
    // A cancellation exception ends the task as Canceled, not Faulted, which keeps it out of the
    // logs of Forget and the destructor.
    const TaskStatus status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    return Complete(status, std::move(error), [] {});
}

bool TaskStateBase::TrySetCanceled() {
    return Complete(TaskStatus::Canceled, std::make_exception_ptr(TaskCanceledException()), [] {});
}

void TaskStateBase::PublishStaged() {
    // A staged error wins over a staged value. On success the value is already in place through
    // StageValue, so the store step is empty.
    if (_staged) {
        TrySetException(std::exchange(_staged, nullptr));
    } else {
        Complete(TaskStatus::Succeeded, nullptr, [] {});
    }
}

void TaskStateBase::Forget(std::string origin) {
    {
        // Set before AddCallback, which may run the callback at once and read the origin; the
        // block ends first because AddCallback locks again.
        std::lock_guard lock(_mutex);
        _origin = std::move(origin);
    }
    AddCallback([](TaskStateBase& self) {
        if (self.Status() == TaskStatus::Faulted) {
            Log::Exception(self.Error(), OriginContext(self._origin));
        }
    });
}

void TaskStateBase::Attach(std::shared_ptr<void> attachment) {
    std::lock_guard lock(_mutex);
    // Completion is what releases an attachment, so one that comes later is not kept.
    if (Status() == TaskStatus::Pending) {
        _attachment = std::move(attachment);
    }
}

void TaskStateBase::RunContinuations(std::vector<Continuation>& continuations) {
    // Runs in registration order on this thread, but posted entries run when the queue gets to
    // them, so a later inline entry can overtake them.
    const bool onMain = Thread::IsMainThread();
    for (Continuation& c : continuations) {
        if (c.onMainThread && !onMain) {
            if (c.handle) {
                MainThreadQueue::Post([handle = c.handle] { handle.resume(); });
            } else {
                // The callback needs the state alive when it runs; the poster holds it until then.
                MainThreadQueue::Post(
                    [callback = std::move(c.callback), self = shared_from_this()] { callback(*self); });
            }
        } else if (c.handle) {
            c.handle.resume();
        } else {
            GuardedCall::Invoke("Task continuation", [&] { c.callback(*this); });
        }
    }
}

void ContinueOnMainThread(const std::shared_ptr<TaskStateBase>& state, std::function<void()> call) {
    // The callback may run on the completing thread; the Post inside it makes the switch. It is
    // mutable so that `call` can be moved out.
    state->AddCallback(
        [call = std::move(call)](TaskStateBase&) mutable { MainThreadQueue::Post(std::move(call)); });
}

}  // namespace engine::detail

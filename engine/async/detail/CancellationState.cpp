/*
 * Keeps the callbacks, timer and parent links of one cancellation source and releases them when it
 * is cancelled. The mutex guards the lists and the timer, while callbacks and timer cancellation
 * run after it is released, so they may call back into this object.
 */
#include "engine/async/detail/CancellationState.h"

#include "engine/async/detail/DelayScheduler.h"
#include "engine/scene/GuardedCall.h"

namespace engine::detail {

CancellationState::~CancellationState() = default;

std::uint64_t CancellationState::Register(std::function<void()> callback) {
    {
        std::lock_guard lock(_mutex);
        // Tested under the lock in which Cancel sets the flag, so a callback is either listed in
        // time for Cancel to take it or run below, never lost.
        if (!IsCancelled()) {
            // Ids start at 1, which leaves 0 to mean that nothing was stored.
            _callbacks.emplace_back(++_lastId, std::move(callback));
            return _lastId;
        }
    }
    // Runs on the registering thread, and an exception reaches the caller, unlike in Cancel.
    callback();
    return 0;
}

// An unknown id is ignored. Once Cancel has taken the list, this neither stops a callback nor
// waits for it.
void CancellationState::Unregister(std::uint64_t id) {
    std::function<void()> dropped;  // destroyed outside the lock: it may own other registrations
    std::lock_guard lock(_mutex);
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it) {
        if (it->first == id) {
            dropped = std::move(it->second);
            _callbacks.erase(it);
            break;
        }
    }
}

bool CancellationState::Cancel() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::shared_ptr<Timer> timer;
    {
        std::lock_guard lock(_mutex);
        // Only the first caller sees false here and goes on. A second one returns at once, perhaps
        // before the callbacks have finished.
        if (_cancelled.exchange(true, std::memory_order_acq_rel)) {
            return false;
        }
        callbacks.swap(_callbacks);
        timer.swap(_timer);
    }
    if (timer) {
        timer->Cancel();
    }
    // Every callback runs even when one throws; the error is logged.
    for (auto& entry : callbacks) {
        GuardedCall::Invoke("CancellationToken callback", entry.second);
    }
    DropParentRegistrations();
    return true;
}

void CancellationState::KeepParentRegistration(CancellationTokenRegistration registration) {
    std::lock_guard lock(_mutex);
    _parents.push_back(std::move(registration));
}

void CancellationState::DropParentRegistrations() {
    std::vector<CancellationTokenRegistration> parents;
    {
        std::lock_guard lock(_mutex);
        // Moved out so that the registrations are destroyed after the lock is released.
        parents.swap(_parents);
    }
}

void CancellationState::SetTimer(std::shared_ptr<Timer> timer) {
    std::shared_ptr<Timer> previous;
    {
        std::lock_guard lock(_mutex);
        // A timer that comes after cancellation is cancelled itself instead of being stored.
        if (IsCancelled()) {
            previous = std::move(timer);
        } else {
            previous = std::exchange(_timer, std::move(timer));
        }
    }
    if (previous) {
        previous->Cancel();
    }
}

}  // namespace engine::detail

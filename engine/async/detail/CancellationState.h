#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/async/CancellationTokenRegistration.h"

namespace engine::detail {

class Timer;

// The shared state behind one cancellation source and every token taken from it. Callbacks run
// once, on the thread that cancels, outside the lock, in registration order.
class CancellationState : public std::enable_shared_from_this<CancellationState> {
public:
    CancellationState() = default;
    ~CancellationState();
    CancellationState(const CancellationState&) = delete;
    CancellationState& operator=(const CancellationState&) = delete;

    bool IsCancelled() const noexcept { return _cancelled.load(std::memory_order_acquire); }
    // Runs the callback at once when already cancelled (and returns 0).
    std::uint64_t Register(std::function<void()> callback);
    void Unregister(std::uint64_t id);
    // False when it was already cancelled.
    bool Cancel();

    // Registrations on the parents of a linked source, dropped with it.
    void KeepParentRegistration(CancellationTokenRegistration registration);
    void DropParentRegistrations();
    // The pending cancel-after timer, replaced by each CancelAfter (nullptr stops it).
    void SetTimer(std::shared_ptr<Timer> timer);

private:
    std::atomic<bool> _cancelled{false};
    std::mutex _mutex;
    std::uint64_t _lastId = 0;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _callbacks;
    std::vector<CancellationTokenRegistration> _parents;
    std::shared_ptr<Timer> _timer;
};

}  // namespace engine::detail

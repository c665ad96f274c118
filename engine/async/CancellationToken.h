#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationTokenRegistration.h"

namespace engine {

namespace detail {
class CancellationState;
}

// A read-only view of a cancellation source, handed to operations that can be cancelled. The
// default token (None) never cancels. Copies are cheap and see the same source.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept;
    bool CanBeCanceled() const noexcept { return _state != nullptr; }
    // Raises OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs the callback when the source is cancelled, on the cancelling thread; at once when it
    // already is. Keep the registration for as long as the callback may run.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const noexcept { return _state == other._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine

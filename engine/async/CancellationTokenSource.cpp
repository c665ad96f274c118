/*
 * Drives cancellation through one shared state that the source, its tokens, its timer and its
 * links to parents all reach. Explicit calls, an elapsed timer and a cancelled parent all end in
 * the state's Cancel. Timer and parent callbacks hold the state weakly, so neither prolongs its
 * life.
 */
#include "engine/async/CancellationTokenSource.h"

#include "engine/async/detail/CancellationState.h"
#include "engine/async/detail/DelayScheduler.h"
#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// If the state is gone by the time the timer fires, nothing happens.
class CancelTimer final : public detail::Timer {
public:
    explicit CancelTimer(std::weak_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    void Fire() override {
        if (auto state = _state.lock()) {
            state->Cancel();
        }
    }

private:
    std::weak_ptr<detail::CancellationState> _state;
};

}  // namespace

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(int millisecondsDelay, TimeClock clock)
    : CancellationTokenSource() {
    CancelAfter(millisecondsDelay, clock);
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return _state->IsCancelled();
}

void CancellationTokenSource::Cancel() {
    _state->Cancel();
}

void CancellationTokenSource::CancelAfter(int millisecondsDelay, TimeClock clock) {
    if (millisecondsDelay < -1) {
        throw ArgumentOutOfRangeException("millisecondsDelay");
    }
    if (millisecondsDelay == -1) {
        // Clearing the timer leaves a cancellation that has already happened in place.
        _state->SetTimer(nullptr);
        return;
    }
    auto timer = std::make_shared<CancelTimer>(_state);
    // The state takes its reference before Schedule, which is handed the local pointer by move.
    // Dividing by 1000.0 keeps fractions: 250 ms becomes 0.25 s.
    _state->SetTimer(timer);
    detail::DelayScheduler::Schedule(std::move(timer), millisecondsDelay / 1000.0, clock);
}

void CancellationTokenSource::Dispose() {
    _state->SetTimer(nullptr);
    _state->DropParentRegistrations();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& first,
                                                                         const CancellationToken& second) {
    return CreateLinkedTokenSource({first, second});
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource linked;
    std::weak_ptr<detail::CancellationState> weak = linked._state;
    for (const CancellationToken& token : tokens) {
        // One cancelled parent settles the outcome, so the remaining tokens need no registration.
        if (token.IsCancellationRequested()) {
            linked.Cancel();
            break;
        }
        // Capturing a strong pointer would let a long-lived parent keep every linked state alive.
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) {
                state->Cancel();
            }
        });
        // A token that can never cancel returns an empty registration, and there is nothing to
        // keep for it.
        if (registration) {
            linked._state->KeepParentRegistration(std::move(registration));
        }
    }
    return linked;
}

}  // namespace engine

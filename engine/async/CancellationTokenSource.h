#pragma once

#include <initializer_list>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/TimeClock.h"

namespace engine {

// Signals cancellation to every token taken from it. A linked source also cancels when any of its
// parent tokens does; a source can cancel itself after a time on any clock (real time unless told).
// Copies share the same source. Cancel may be called from any thread; callbacks run on that thread.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Cancels once `millisecondsDelay` ms have passed on the clock.
    explicit CancellationTokenSource(int millisecondsDelay, TimeClock clock = TimeClock::Realtime);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const noexcept;

    void Cancel();
    // Starts (or restarts) a timer that cancels the source; negative values other than -1 are refused
    // with ArgumentOutOfRangeException, -1 stops a pending timer. The timer counts on the frame loop.
    void CancelAfter(int millisecondsDelay, TimeClock clock = TimeClock::Realtime);
    // Detaches a linked source from its parents and stops its timer; the tokens keep their state.
    void Dispose();

    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& first,
                                                           const CancellationToken& second);
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine

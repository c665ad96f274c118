#pragma once

#include <memory>

#include "engine/base/DateTime.h"
#include "engine/base/FakeClock.h"
#include "engine/base/TimeSpan.h"

namespace engine {

// Tests: installs a FakeClock as the device clock for its lifetime and puts back the previous source
// when it ends. Everything that reads dates or real time (DateTime::UtcNow/Now, the scene's real
// time, real-time waits and timers, stopwatches, frame deltas of the wall-clock frame driver) then
// reads the fake:
//
//     engine::ScopedFakeClock clock(engine::DateTime(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc));
//     clock.Step(engine::TimeSpan::FromHours(24));   // a day passes
//     clock.SetUtcNow(...);                          // the player moves the device's clock
//
// When it ends, the monotonic readings return to the system's (behind any steps taken), so tests
// that step use a fresh engine each (its clocks start at the reading then).
class ScopedFakeClock {
public:
    // Frozen at the system's current date.
    ScopedFakeClock();
    explicit ScopedFakeClock(DateTime now);
    ~ScopedFakeClock();
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

    FakeClock& Clock() noexcept { return *_clock; }
    DateTime UtcNow() const { return _clock->UtcNow(); }
    void SetUtcNow(DateTime now) { _clock->SetUtcNow(now); }
    void Step(TimeSpan elapsed) { _clock->Step(elapsed); }

private:
    std::shared_ptr<FakeClock> _clock;
    std::shared_ptr<IClockSource> _previous;
};

}  // namespace engine

#pragma once

#include <atomic>
#include <cstdint>

#include "engine/base/DateTime.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/TimeSpan.h"

namespace engine {

// A clock source for tests: the wall clock stands where it was set and both clocks move only when
// stepped. Install it with ScopedFakeClock.
class FakeClock final : public IClockSource {
public:
    // Starts at `now` (a Local value is converted, an Unspecified one taken as UTC). The monotonic
    // clock starts at the current reading, so real time measured across the switch (the
    // scene's real time since start-up, running stopwatches) goes on from where it was.
    explicit FakeClock(DateTime now);

    std::int64_t UtcTicks() override { return _utc.load(); }
    std::int64_t MonotonicTicks() override { return _monotonic.load(); }

    DateTime UtcNow() const { return DateTime(_utc.load(), DateTimeKind::Utc); }
    // Moves the wall clock only, as when the player changes the device's time (backwards too); the
    // monotonic clock stays.
    void SetUtcNow(DateTime now);
    // Time passes (awake or suspended): both clocks move on. A negative step raises
    // ArgumentOutOfRangeException.
    void Step(TimeSpan elapsed);

private:
    static std::int64_t UtcTicksOf(DateTime now);

    std::atomic<std::int64_t> _utc;
    std::atomic<std::int64_t> _monotonic;
};

}  // namespace engine

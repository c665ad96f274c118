#include "engine/base/FakeClock.h"

#include "engine/base/Exceptions.h"

namespace engine {

FakeClock::FakeClock(DateTime now) : _utc(UtcTicksOf(now)), _monotonic(DeviceClock::MonotonicTicks()) {}

std::int64_t FakeClock::UtcTicksOf(DateTime now) {
    return now.Kind() == DateTimeKind::Local ? now.ToUniversalTime().Ticks() : now.Ticks();
}

void FakeClock::SetUtcNow(DateTime now) {
    _utc.store(UtcTicksOf(now));
}

void FakeClock::Step(TimeSpan elapsed) {
    if (elapsed.Ticks() < 0) {
        throw ArgumentOutOfRangeException("elapsed", "The clock cannot step backwards.");
    }
    // Through DateTime, so a step past the last date is refused like any other date out of range.
    _utc.store(DateTime(_utc.load()).Add(elapsed).Ticks());
    _monotonic.fetch_add(elapsed.Ticks());
}

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/base/DeviceClock.h"
#include "engine/base/TimeSpan.h"

namespace tobble::testing {

// Moves the device's wall clock (the player's clock setting) for its lifetime; Set changes it
// meanwhile. The previous offset comes back at the end.
class ScopedClockOffset {
public:
    explicit ScopedClockOffset(engine::TimeSpan offset = {})
        : previous(engine::DeviceClock::UtcOffsetTicks()) {
        Set(offset);
    }
    ~ScopedClockOffset() { engine::DeviceClock::SetUtcOffsetTicks(previous); }
    ScopedClockOffset(const ScopedClockOffset&) = delete;
    ScopedClockOffset& operator=(const ScopedClockOffset&) = delete;

    void Set(engine::TimeSpan offset) { engine::DeviceClock::SetUtcOffsetTicks(offset.Ticks()); }

private:
    std::int64_t previous;
};

}  // namespace tobble::testing

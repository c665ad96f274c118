#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Where the device's time comes from. Both readings are in 100-ns ticks: the wall clock as UTC ticks
// since 0001-01-01 (the DateTime scale), the monotonic clock from an arbitrary origin, never going
// back and counting the time the device spent suspended. Readings may come from any thread.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual std::int64_t UtcTicks() = 0;
    virtual std::int64_t MonotonicTicks() = 0;
};

// The one clock source of the engine and the game: dates (DateTime::UtcNow/Now), the real time of
// the scene, frame deltas, stopwatches and real-time timers all read it. Tests install a fake
// (ScopedFakeClock) to set and step it.
class DeviceClock {
public:
    static std::int64_t UtcNowTicks();
    static std::int64_t MonotonicTicks();
    static double MonotonicSeconds();

    // The system's own readings, whatever source is installed.
    static std::int64_t SystemUtcTicks();
    static std::int64_t SystemMonotonicTicks();

    // Installs a source (nullptr: the system clocks again) and returns the one it replaces.
    static std::shared_ptr<IClockSource> SetSource(std::shared_ptr<IClockSource> source);

    // A shift of the device's wall clock, in ticks, added to every UtcNowTicks reading (and so to
    // DateTime::UtcNow, Now and Today) whatever source is installed: a player who moved the device's
    // clock. The monotonic readings never move with it. Safe from any thread.
    static void SetUtcOffsetTicks(std::int64_t ticks);
    static std::int64_t UtcOffsetTicks();
};

}  // namespace engine

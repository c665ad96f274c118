#pragma once

#include "engine/base/TimeSpan.h"

#include <cstdint>

namespace engine {

// Measures elapsed time on the device's monotonic clock (DeviceClock: never jumps with the wall
// clock, counts time spent suspended, steps with a test's fake clock). Used for load timings in logs.
class Stopwatch {
public:
    // DeviceClock::MonotonicTicks: 100-ns ticks from an arbitrary origin; only differences mean anything.
    static std::int64_t GetTimestamp();

    static Stopwatch StartNew();

    void Start();
    void Stop();
    void Reset();
    void Restart();

    bool IsRunning() const { return _running; }
    TimeSpan Elapsed() const { return TimeSpan(ElapsedTicks()); }
    std::int64_t ElapsedMilliseconds() const { return ElapsedTicks() / TimeSpan::TicksPerMillisecond; }
    std::int64_t ElapsedTicks() const;

private:
    std::int64_t _accumulated = 0;
    std::int64_t _startedAt = 0;
    bool _running = false;
};

}  // namespace engine

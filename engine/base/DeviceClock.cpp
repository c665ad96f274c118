/*
 * Answers wall-clock and monotonic readings in 100-ns ticks, from an installed source if there is
 * one and otherwise from the kernel clocks. UtcNowTicks and MonotonicTicks ask Source(), which
 * hands out a shared pointer, so a source replaced during a reading lives until that reading ends.
 * The offset is kept apart from the source and shifts UtcNowTicks alone.
 */
#include "engine/base/DeviceClock.h"

#include <time.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace engine {

namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t NanosecondsPerTick = 100;
// 1970-01-01 on the 0001-01-01 tick scale.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

struct Installed {
    std::mutex lock;
    std::shared_ptr<IClockSource> source;
    // Lets the system readings skip the lock when nothing is installed.
    std::atomic<bool> present{false};
};

std::atomic<std::int64_t>& Offset() {
    static std::atomic<std::int64_t> offset{0};
    return offset;
}

Installed& Current() {
    static Installed installed;
    return installed;
}

std::shared_ptr<IClockSource> Source() {
    Installed& installed = Current();
    // Pairs with the release store in SetSource. The pointer itself is still read under the lock,
    // because SetSource may be exchanging it.
    if (!installed.present.load(std::memory_order_acquire)) {
        return nullptr;
    }
    std::lock_guard guard(installed.lock);
    return installed.source;
}

std::int64_t Read(clockid_t id) {
    timespec now{};
    clock_gettime(id, &now);
    // The division drops part ticks: 1 s and 250 ns give 10'000'002.
    return static_cast<std::int64_t>(now.tv_sec) * TicksPerSecond + now.tv_nsec / NanosecondsPerTick;
}

}  // namespace

std::int64_t DeviceClock::SystemUtcTicks() {
    return UnixEpochTicks + Read(CLOCK_REALTIME);
}

// The boot-time clock keeps counting while the device sleeps and never jumps with the wall clock.
std::int64_t DeviceClock::SystemMonotonicTicks() {
    return Read(CLOCK_BOOTTIME);
}

std::int64_t DeviceClock::UtcNowTicks() {
    // Relaxed order is enough, as the offset is a lone number that publishes no other data.
    const std::int64_t offset = Offset().load(std::memory_order_relaxed);
    if (auto source = Source()) {
        return source->UtcTicks() + offset;
    }
    return SystemUtcTicks() + offset;
}

void DeviceClock::SetUtcOffsetTicks(std::int64_t ticks) {
    Offset().store(ticks, std::memory_order_relaxed);
}

std::int64_t DeviceClock::UtcOffsetTicks() {
    return Offset().load(std::memory_order_relaxed);
}

std::int64_t DeviceClock::MonotonicTicks() {
    if (auto source = Source()) {
        return source->MonotonicTicks();
    }
    return SystemMonotonicTicks();
}

double DeviceClock::MonotonicSeconds() {
    return static_cast<double>(MonotonicTicks()) / static_cast<double>(TicksPerSecond);
}

std::shared_ptr<IClockSource> DeviceClock::SetSource(std::shared_ptr<IClockSource> source) {
    Installed& installed = Current();
    std::lock_guard guard(installed.lock);
    std::shared_ptr<IClockSource> previous = std::exchange(installed.source, std::move(source));
    // Stored while the lock is held, so concurrent calls cannot leave the flag disagreeing with
    // the pointer.
    installed.present.store(installed.source != nullptr, std::memory_order_release);
    return previous;
}

}  // namespace engine

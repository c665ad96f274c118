#include <gtest/gtest.h>

#include <thread>

#include "engine/base/DateTime.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ScopedFakeClock.h"
#include "engine/base/Stopwatch.h"

namespace engine {
namespace {

const DateTime kStart(2026, 3, 1, 9, 30, 0, 0, DateTimeKind::Utc);

// The device-clock offset moves dates (also over an installed source) and never the monotonic clock.
TEST(DeviceClock, UtcOffsetMovesDatesOnly) {
    ScopedFakeClock clock(kStart);
    const std::int64_t mono = DeviceClock::MonotonicTicks();
    DeviceClock::SetUtcOffsetTicks(TimeSpan::FromHours(-49).Ticks());
    EXPECT_EQ(DateTime::UtcNow(), kStart - TimeSpan::FromHours(49));
    EXPECT_EQ(DateTime::Now(), (kStart - TimeSpan::FromHours(49)).ToLocalTime());
    EXPECT_EQ(DateTime::Today(), DateTime::Now().Date());
    EXPECT_EQ(DeviceClock::MonotonicTicks(), mono);
    // A fake made while an offset is set starts from the unshifted reading.
    {
        ScopedFakeClock inner;
        EXPECT_EQ(inner.UtcNow(), kStart);
    }
    DeviceClock::SetUtcOffsetTicks(0);
    EXPECT_EQ(DateTime::UtcNow(), kStart);
}

TEST(DeviceClock, FakeDrivesDatesAndMonotonicReadings) {
    ScopedFakeClock clock(kStart);
    const std::int64_t mono = DeviceClock::MonotonicTicks();
    const Stopwatch watch = Stopwatch::StartNew();

    // Frozen until stepped, however long the test takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(DateTime::UtcNow(), kStart);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), kStart.ToLocalTime());
    EXPECT_EQ(watch.ElapsedTicks(), 0);

    // Time passing moves both clocks.
    clock.Step(TimeSpan::FromHours(25));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 2, 10, 30, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DeviceClock::MonotonicTicks() - mono, TimeSpan::FromHours(25).Ticks());
    EXPECT_EQ(watch.Elapsed(), TimeSpan::FromHours(25));

    // The player moving the device's clock (either way) moves dates only.
    for (const DateTime& set : {DateTime(2025, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc),
                                DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)}) {
        clock.SetUtcNow(set);
        EXPECT_EQ(DateTime::UtcNow(), set);
        EXPECT_EQ(watch.Elapsed(), TimeSpan::FromHours(25));
    }
    // A local date is taken for the instant it names.
    clock.SetUtcNow(kStart.ToLocalTime());
    EXPECT_EQ(DateTime::UtcNow(), kStart);

    EXPECT_THROW(clock.Step(TimeSpan::FromTicks(-1)), ArgumentOutOfRangeException);
    EXPECT_EQ(DateTime::UtcNow(), kStart);
}

TEST(DeviceClock, FakeStartsWhereTheMonotonicClockStoodAndScopesNest) {
    const std::int64_t before = DeviceClock::MonotonicTicks();
    {
        ScopedFakeClock outer(kStart);
        // Real time measured across the switch goes on from where it was.
        EXPECT_GE(DeviceClock::MonotonicTicks(), before);
        EXPECT_LT(DeviceClock::MonotonicTicks() - before, TimeSpan::FromSeconds(5).Ticks());
        outer.Step(TimeSpan::FromMinutes(1));
        {
            ScopedFakeClock inner(DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
            EXPECT_EQ(DateTime::UtcNow().Year(), 2030);
            EXPECT_EQ(DeviceClock::MonotonicTicks(), outer.Clock().MonotonicTicks());
        }
        EXPECT_EQ(DateTime::UtcNow(), kStart.AddMinutes(1));
    }
    // Back on the system clocks.
    const TimeSpan drift(DateTime::UtcNow().Ticks() - DeviceClock::SystemUtcTicks());
    EXPECT_LT(drift.Duration(), TimeSpan::FromSeconds(1));
    EXPECT_GT(DateTime::UtcNow(), DateTime(2024, 1, 1));
    const std::int64_t mono = DeviceClock::MonotonicTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(DeviceClock::MonotonicTicks(), mono);
}

}  // namespace
}  // namespace engine

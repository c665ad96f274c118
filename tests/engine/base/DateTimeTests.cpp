/*
 * Pins down the calendar, clock and text behaviour of DateTime, TimeSpan and Stopwatch with known
 * values. A DateTime is a count of 100 ns ticks since the start of year 1 plus a kind, and
 * equality compares the ticks alone, so tests that care about the kind check it separately.
 * Whatever depends on local time runs under a FixedZone, which makes the results the same on every
 * machine.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

constexpr std::int64_t kUtcBit = 4611686018427387904;  // 1 << 62

// Pins the process time zone for one test and puts the previous one back.
class FixedZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. tzset
    // makes the C library take up the new zone.
    explicit FixedZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~FixedZone() {
        // An unset variable is removed again rather than set to an empty string, as the two can
        // mean different zones.
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> _old;
};

TEST(DateTime, TicksOfKnownDates) {
    struct Case {
        DateTime date;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), 621355968000000000},
        {DateTime(2000, 1, 1), 630822816000000000},
        {DateTime(2024, 2, 29, 12, 30, 15, 250), 638448066152500000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.Ticks(), c.ticks) << c.date.ToString("o");
    }
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
}

TEST(DateTime, ComponentsFromTicks) {
    const DateTime leap(638448066152500000);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 12);
    EXPECT_EQ(leap.Minute(), 30);
    EXPECT_EQ(leap.Second(), 15);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ(leap.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29.
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is one.
    EXPECT_EQ(DateTime(1900, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    EXPECT_EQ(leap.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(leap.TimeOfDay(), TimeSpan(0, 12, 30, 15, 250));
}

TEST(DateTime, RejectsValuesOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(1900, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    // Hour 24 is refused, not read as midnight of the next day.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(std::int64_t{-1}), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), ArgumentOutOfRangeException);
}

TEST(DateTime, Arithmetic) {
    // When the target month is too short, the day is cut back to its last day instead of spilling
    // over into the following month.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 11, 15).AddMonths(3), DateTime(2025, 2, 15));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0));
    // Fractional amounts are rounded to whole milliseconds, halves away from zero: -0.5 ms becomes
    // -1 ms, which is 10000 ticks.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-0.0005).Ticks(), DateTime(2024, 1, 1).Ticks() - 10000);
    EXPECT_EQ(DateTime(2024, 1, 2) - DateTime(2024, 1, 1), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan(0, 1, 0), DateTime(2024, 1, 1, 0, 1, 0));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // Arithmetic carries the kind of the original value over to the result.
    EXPECT_EQ(DateTime(2024, 1, 1).AddMonths(1).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc).AddHours(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, UnixSeconds) {
    EXPECT_EQ(DateTime(2001, 9, 9, 1, 46, 40, 0, DateTimeKind::Utc).ToUnixTimeSeconds(), 1000000000);
    // Half a second before the epoch is rounded down to -1. Cutting off the fraction would give 0,
    // the same as the epoch itself.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, 5, DateTimeKind::Utc).ToUnixTimeMilliseconds(), 1005);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1000000000), DateTime(2001, 9, 9, 1, 46, 40));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    FixedZone zone("XYZ-3");
    // The POSIX form counts hours west of UTC as positive, so "XYZ-3" lies three hours east, and
    // 04:46:40 there is 01:46:40 UTC.
    EXPECT_EQ(DateTime(2001, 9, 9, 4, 46, 40, 0, DateTimeKind::Local).ToUnixTimeSeconds(), 1000000000);
}

TEST(DateTime, BinaryFormKeepsTheKind) {
    const std::int64_t ticks = 630822816000000000;
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Unspecified).ToBinary(), ticks);
    // Ticks stay below 1 << 62, which leaves the top two bits free for the kind. Unspecified sets
    // neither of them, so its binary form equals the plain ticks.
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinary(), ticks + kUtcBit);
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc}) {
        const DateTime back = DateTime::FromBinary(DateTime(ticks, kind).ToBinary());
        EXPECT_EQ(back.Ticks(), ticks);
        EXPECT_EQ(back.Kind(), kind);
    }
    EXPECT_EQ(DateTime::FromBinary(DateTime::MaxValue().ToBinary()), DateTime::MaxValue());
    // One tick past the maximum still fits in the tick field, but it lies outside the calendar and
    // must be refused with or without the kind bit.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), ArgumentException);
    EXPECT_THROW(DateTime::FromBinary(kUtcBit + DateTime::MaxTicks + 1), ArgumentException);
}

TEST(DateTime, BinaryFormOfLocalValuesHoldsUtcTicks) {
    FixedZone zone("XYZ-3");  // three hours east of UTC, no daylight saving
    const std::int64_t localBit = static_cast<std::int64_t>(0x8000000000000000ULL);
    const DateTime local(2000, 1, 1, 3, 0, 0, 0, DateTimeKind::Local);
    // 03:00 in this zone is midnight UTC, and the ticks of that instant are what gets stored. The
    // local mark is the sign bit, so the number is negative.
    EXPECT_EQ(local.ToBinary(), 630822816000000000 | localBit);
    EXPECT_LT(local.ToBinary(), 0);
    const DateTime back = DateTime::FromBinary(local.ToBinary());
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);

    // Before the UTC origin the tick field wraps by 1 << 62 and still reads back.
    const DateTime early(1, 1, 1, 1, 0, 0, 0, DateTimeKind::Local);
    // 01:00 local is two hours before the origin, or -72000000000 ticks. Adding 1 << 62 makes that
    // a positive number which fits below the kind bits, and reading has to undo it.
    EXPECT_EQ(early.ToBinary(), (early.Ticks() - 3 * TimeSpan::TicksPerHour + kUtcBit) | localBit);
    EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);
}

TEST(DateTime, LocalConversionsFollowTheDeviceZone) {
    FixedZone zone("XYZ-3");
    const DateTime utc(2024, 6, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2024, 6, 1, 13, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(DateTime::LocalUtcOffset(), TimeSpan(3, 0, 0));
    // The offset from its longest to its shortest form. For a local value, K prints the same as
    // zzz.
    EXPECT_EQ(local.ToString("zzz|zz|z|K"), "+03:00|+03|+3|+03:00");

    const TimeSpan drift = DateTime::Now() - DateTime::UtcNow() - TimeSpan(3, 0, 0);
    // The two clocks are read one after the other and in no fixed order, so the difference may
    // have either sign. Hence the absolute value and the generous limit.
    EXPECT_LT(drift.Duration(), TimeSpan::FromSeconds(1));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_GT(DateTime::UtcNow(), DateTime(2020, 1, 1));
}

TEST(DateTime, Text) {
    const DateTime utc(2024, 3, 5, 7, 8, 9, 123, DateTimeKind::Utc);
    struct Case {
        const char* format;
        const char* want;
    };
    // An empty format means "G". F digits drop trailing zeros where f digits keep them, and quotes
    // or a backslash make the next characters literal.
    const Case cases[] = {
        {"", "03/05/2024 07:08:09"},
        {"G", "03/05/2024 07:08:09"},
        {"MM/dd/yyyy HH:mm:ss", "03/05/2024 07:08:09"},
        {"yyyy-MM-ddTHH:mm:ss.fffZ", "2024-03-05T07:08:09.123Z"},
        {"o", "2024-03-05T07:08:09.1230000Z"},
        {"s", "2024-03-05T07:08:09"},
        {"u", "2024-03-05 07:08:09Z"},
        {"d", "03/05/2024"},
        {"dddd, MMM d, h:mm tt", "Tuesday, Mar 5, 7:08 AM"},
        {"yy M d H m s", "24 3 5 7 8 9"},
        {"ss.FFF|ss.FFFF", "09.123|09.123"},
        {"'yyyy' \\d", "yyyy d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utc.ToString(c.format), c.want) << c.format;
    }
    EXPECT_EQ(utc.ToString(), "03/05/2024 07:08:09");
    EXPECT_EQ(DateTime(2024, 3, 5, 19, 0, 0).ToString("hh tt"), "07 PM");
    // Hour 0 reads as 12 on the 12-hour clock. With a zero fraction, FFF removes the decimal point
    // before it too.
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0).ToString("h:mm:ss.FFF"), "12:00:00");
    EXPECT_THROW(utc.ToString("Q"), FormatException);
}

TEST(DateTime, Iso8601RoundTripsValueAndKind) {
    FixedZone zone("XYZ+2");  // two hours west of UTC
    struct Case {
        DateTime value;
        const char* text;
    };
    // The ending carries the kind: Z for UTC, an offset for local, nothing for unspecified. The
    // fraction is as short as it can be without loss, so 120 ms gives .12 and a single tick needs
    // all seven digits.
    const Case cases[] = {
        {DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc), "2024-03-05T07:08:09Z"},
        {DateTime(2024, 3, 5, 7, 8, 9, 120, DateTimeKind::Utc), "2024-03-05T07:08:09.12Z"},
        {DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc).AddTicks(1), "2024-03-05T07:08:09.0000001Z"},
        {DateTime(2024, 3, 5, 7, 8, 9, 0), "2024-03-05T07:08:09"},
        {DateTime(2024, 3, 5, 7, 8, 9, 5, DateTimeKind::Local), "2024-03-05T07:08:09.005-02:00"},
        {DateTime(), "0001-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        const DateTime back = DateTime::ParseIso8601(c.text);
        EXPECT_EQ(back, c.value) << c.text;
        EXPECT_EQ(back.Kind(), c.value.Kind()) << c.text;
    }
    // Another zone's offset reads as the same instant in the device zone.
    EXPECT_EQ(DateTime::ParseIso8601("2024-03-05T12:00:00+03:00"), DateTime(2024, 3, 5, 7, 0, 0));
    // Rejected are a missing time, a point without digits, more than seven fraction digits, an
    // offset without a colon, a trailing space and a month that does not exist.
    for (const char* bad : {"", "2024-03-05", "2024-03-05T07:08:09.", "2024-03-05T07:08:09.12345678Z",
                            "2024-03-05T07:08:09+0200", "2024-03-05T07:08:09Z ", "2024-13-05T07:08:09Z"}) {
        EXPECT_THROW(DateTime::ParseIso8601(bad), FormatException) << bad;
    }
}

TEST(DateTime, ParseExactNeedsEveryFieldAtItsWidth) {
    constexpr const char* kServer = "yyyy-MM-ddTHH:mm:ss.fffZ";
    const DateTime parsed = DateTime::ParseExact("2024-03-05T07:08:09.123Z", kServer, DateTimeKind::Utc);
    EXPECT_EQ(parsed, DateTime(2024, 3, 5, 7, 8, 9, 123));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseExact("03/05/2024 07:08:09", "MM/dd/yyyy HH:mm:ss"),
              DateTime(2024, 3, 5, 7, 8, 9));
    // Single-letter fields accept one digit, while the doubled ones below insist on two.
    EXPECT_EQ(DateTime::ParseExact("3/5/2024", "M/d/yyyy"), DateTime(2024, 3, 5));
    // Both a wrong shape and an impossible date or time count as format errors. The sign in "+024"
    // must not pass as part of a four-character year.
    for (const char* bad :
         {"2024-03-05T07:08:09.12Z", "2024-03-05T07:08:09.1234Z", "2024-03-05 07:08:09.123Z",
          "2024-02-30T00:00:00.000Z", "2024-03-05T24:00:00.000Z", "2024-03-05T07:60:00.000Z",
          "2024-03-05T07:08:09.123", "2024-03-05T07:08:09.123Z ", "24-03-05T07:08:09.123Z",
          "2024-3-05T07:08:09.123Z", "+024-03-05T07:08:09.123Z", ""}) {
        EXPECT_THROW(DateTime::ParseExact(bad, kServer), FormatException) << bad;
        // The Try form refuses the same inputs, with an empty result instead of an exception.
        EXPECT_FALSE(DateTime::TryParseExact(bad, kServer).has_value()) << bad;
    }
}

TEST(TimeSpan, ComponentsTotalsAndText) {
    const TimeSpan span(1, 1, 3, 4, 500);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 25.0 + 3.0 / 60 + 4.5 / 3600);
    // Parts beyond their usual range carry over: 25 hours become 1 day and 1 hour.
    EXPECT_EQ(TimeSpan(25, 3, 4), TimeSpan(1, 1, 3, 4));
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
    // 0.00005 ms is half a tick and rounds up to one. TimeSpan therefore rounds to ticks, whereas
    // DateTime's AddSeconds rounds to milliseconds.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
    // Minus 90 seconds splits into -1 minute and -30 seconds: parts are cut toward zero and share
    // the sign.
    EXPECT_EQ((-TimeSpan(0, 0, 1, 30, 0)).Minutes(), -1);

    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Days appear only when there are some, and a fraction is either absent or seven digits long.
    // The minimum is one tick larger in size than the maximum, so its text cannot be made by
    // negating it first.
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(1, 1, 3, 4, 500), "1.01:03:04.5000000"},
        {-TimeSpan::FromSeconds(1.5), "-00:00:01.5000000"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(c.span.ToString("c"), c.text);
    }
}

TEST(TimeSpan, OverflowAndNaN) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowException);
    // The minimum has no positive counterpart in 64 bits, so negation and Duration must both throw
    // instead of wrapping.
    EXPECT_THROW(-TimeSpan::MinValue(), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), OverflowException);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    // Two billion days is far above the limit of about 10.7 million. The constructor reports this
    // as an argument out of range, the factories as an overflow.
    EXPECT_THROW(TimeSpan(2000000000, 0, 0, 0), ArgumentOutOfRangeException);
}

TEST(Stopwatch, MeasuresOnlyWhileRunning) {
    Stopwatch watch = Stopwatch::StartNew();
    EXPECT_TRUE(watch.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    watch.Stop();
    const std::int64_t stopped = watch.ElapsedMilliseconds();
    // A sleep lasts at least the time asked for but may take longer, so only the lower bound is
    // checked.
    EXPECT_GE(stopped, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The second sleep must not count, since the watch is stopped.
    EXPECT_EQ(watch.ElapsedMilliseconds(), stopped);
    watch.Reset();
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    EXPECT_FALSE(watch.IsRunning());
    const std::int64_t first = Stopwatch::GetTimestamp();
    // Two readings may be equal, but the later one must not be smaller.
    EXPECT_LE(first, Stopwatch::GetTimestamp());
}

}  // namespace
}  // namespace engine

#pragma once

#include "engine/base/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point on the proleptic Gregorian calendar in 100-nanosecond ticks since 0001-01-01 00:00:00,
// with a kind saying whether it is UTC, the device's local time or unspecified. Saved data, server
// time, analytics and timed offers use it. Comparisons and differences look at the ticks only, never
// at the kind, so compare values of one kind. Values outside [MinValue, MaxValue] raise
// ArgumentOutOfRangeException.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // The device clock's wall time (DeviceClock; a test's fake clock while one is installed).
    static DateTime UtcNow();
    // Local wall-clock time with the full clock resolution.
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }
    // The device zone's offset from UTC now, and at a given instant (Local values are taken as local
    // wall-clock time, the others as UTC).
    static TimeSpan LocalUtcOffset();
    static TimeSpan LocalUtcOffset(DateTime at);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Local values convert through the device zone; Unspecified counts as local for ToUniversalTime
    // and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The 64-bit form of saved data: ticks in bits 0-61, the kind in bits 62-63. A local value keeps
    // its UTC ticks there and reads back in the device's current zone.
    std::int64_t ToBinary() const;
    // Raises ArgumentException when the ticks lie outside the date range.
    static DateTime FromBinary(std::int64_t data);

    // Whole seconds since 1970-01-01 UTC; Local values are converted first.
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    // Fractions round to the nearest millisecond, halves away from zero.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const { return AddMilliseconds(value * 1000.0); }
    DateTime AddMinutes(double value) const { return AddMilliseconds(value * 60'000.0); }
    DateTime AddHours(double value) const { return AddMilliseconds(value * 3'600'000.0); }
    DateTime AddDays(double value) const { return AddMilliseconds(value * 86'400'000.0); }
    // The day is clipped to the end of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return _ticks <=> other._ticks;
    }

    // Invariant culture. Standard forms: "G" (and empty) "MM/dd/yyyy HH:mm:ss", "d" "MM/dd/yyyy",
    // "s" "yyyy-MM-ddTHH:mm:ss", "u" "yyyy-MM-dd HH:mm:ssZ", "o" "yyyy-MM-ddTHH:mm:ss.fffffffK".
    // Custom forms: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF tt K zzz zz z,
    // quoted text and \-escapes; any other character stands for itself.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    // ISO 8601 with the shortest exact fraction (none when whole), then "Z" for UTC, "+hh:mm" for
    // local, nothing for unspecified; ParseIso8601 reads it back to the same value and kind.
    std::string ToIso8601() const;

    // Reads `text` against a custom format made of fixed-width fields (yyyy MM dd HH mm ss, f..fffffff)
    // and literal characters; every field must have exactly its width. The result has `kind`.
    // Raises FormatException when the text does not match or names an impossible date.
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                                 DateTimeKind kind = DateTimeKind::Unspecified);
    // "yyyy-MM-ddTHH:mm:ss" with an optional fraction of 1-7 digits and an optional "Z" or "±hh:mm".
    // An offset gives a local value in the device zone.
    static DateTime ParseIso8601(std::string_view text);

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine

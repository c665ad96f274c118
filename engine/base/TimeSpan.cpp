/*
 * Converts between durations and a signed 64-bit count of ticks, with a range check on each
 * conversion and operation here that could overflow. Factories taking a double go through
 * FromScaled, and the component constructors go through TicksFrom. ToString splits the count back
 * into days, hours, minutes, seconds and a fraction.
 */
#include "engine/base/TimeSpan.h"

#include "engine/base/Exceptions.h"

#include <cmath>

namespace engine {
namespace {

constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";

// Scales to ticks and rounds to a whole number, halves away from zero: 1.5 seconds times
// 10,000,000 gives 15,000,000.
TimeSpan FromScaled(double value, double ticksPerUnit) {
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    }
    const double ticks = std::round(value * ticksPerUnit);
    // The upper bound is exclusive because 2^63 is the first value that no longer fits, and
    // INT64_MAX itself has no exact double. Infinities fail the test as well, so the cast below is
    // always defined.
    if (!(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0)) {
        throw OverflowException(kOverflow);
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Components may exceed their usual range or differ in sign: 1 hour and -30 minutes give 1800
// seconds. An overflow here is reported as an argument error, unlike in the operators.
std::int64_t TicksFrom(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                       std::int64_t milliseconds) {
    // Inputs are ints, so the millisecond total fits; only the last scaling can overflow.
    const std::int64_t total = (days * 86400 + hours * 3600 + minutes * 60 + seconds) * 1000 + milliseconds;
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(total, TimeSpan::TicksPerMillisecond, &ticks)) {
        throw ArgumentOutOfRangeException("", kOverflow);
    }
    return ticks;
}

// Needs v in 0 to 99; larger values would not give digits.
void AppendTwo(std::string& out, std::int64_t v) {
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : _ticks(TicksFrom(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : _ticks(TicksFrom(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromScaled(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromScaled(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromScaled(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromScaled(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return FromScaled(value, TicksPerDay);
}

TimeSpan TimeSpan::Duration() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would be undefined
    // behaviour.
    if (_ticks == INT64_MIN) {
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute "
            "value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

TimeSpan TimeSpan::operator-() const {
    if (_ticks == INT64_MIN) {
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) {
        throw OverflowException(kOverflow);
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t diff = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &diff)) {
        throw OverflowException(kOverflow);
    }
    return TimeSpan(diff);
}

// For -937,840,050,000 ticks the magnitude holds 1 day and a rest of 73,840,050,000, which is 2 h,
// 3 min, 4 s and 50,000 ticks, so the text is "-1.02:03:04.0050000".
std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude as unsigned so that the minimum value prints too.
    const bool negative = _ticks < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    if (negative) {
        out.push_back('-');
    }
    const std::uint64_t days = magnitude / TicksPerDay;
    const auto rest = static_cast<std::int64_t>(magnitude % TicksPerDay);
    if (days > 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    AppendTwo(out, rest / TicksPerHour);
    out.push_back(':');
    AppendTwo(out, rest / TicksPerMinute % 60);
    out.push_back(':');
    AppendTwo(out, rest / TicksPerSecond % 60);
    const std::int64_t fraction = rest % TicksPerSecond;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        out.push_back('.');
        // The fraction is below 10,000,000, so it has at most 7 digits and the count cannot go
        // negative. Without the padding, 50,000 ticks would read as half a second.
        out.append(7 - digits.size(), '0');
        out += digits;
    }
    return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        return ToString();
    }
    throw FormatException("Input string was not in a correct format.");
}

}  // namespace engine

/*
 * Converts between calendar fields, text, saved 64-bit values, Unix time and one tick count that
 * starts at 0001-01-01. Year, month and day are read from the ticks through CivilFromDays, while
 * construction and parsing go the other way through DaysFromCivil. Offsets between local and UTC
 * time come from the C library, looked up separately for a UTC instant and for a wall-clock
 * reading. Arithmetic raises when a result leaves the supported range, but zone conversion clamps
 * to its ends. Exact parsing finishes in the field constructor, after checking the fields itself
 * so that it can report failure without raising.
 */
#include "engine/base/DateTime.h"

#include "engine/base/DeviceClock.h"
#include "engine/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
// DateTimeKind::Local is 2, so shifted by 62 it sets bit 63 alone; that is why one mask is enough
// to recognise a local value.
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
// This is 2^62, one past the largest value the tick bits can hold. MaxTicks lies well below it,
// which leaves room at the top for wrapped negative counts.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;
constexpr int kKindShift = 62;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719'162;

constexpr const char* kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Index 0 is Sunday, as in the DayOfWeek enum that indexes these tables, so the two orders must
// stay the same.
constexpr const char* kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian, any year).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the previous one and
    // the leap day falls at the very end of a year.
    y -= m <= 2;
    // An era is 400 years or 146097 days, after which the calendar repeats. Subtracting 399 makes
    // the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With k months elapsed since March, (153 * k + 2) / 5 is the number of days before the
    // current month: 31 for April (k = 1), 61 for May (k = 2).
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, giving era 4, yoe 369, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era, doe 146096, which would otherwise come out as year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil. For day 0, doy 306 gives mp 10, d 1 and m 1, and
    // the year then moves from 1969 to 1970 because January belongs to the next civil year.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Plain division rounds down here because the tick count of a DateTime is not negative; a value
// that may be negative needs FloorDiv.
Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kEpochDays);
}

// Rounds toward minus infinity, where C++ division truncates toward zero: -7 / 2 is -3 with a
// remainder, so the result becomes -4.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

// Meant for zone shifts, where a value near either end of the range may step over it and
// CheckTicks would raise.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// Offset of the device zone at a UTC instant, from the C library's zone rules.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
    const std::time_t t =
        static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    // An instant the library cannot convert is treated as having no offset from UTC.
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Offset of the device zone at a local wall-clock time (a skipped or repeated hour takes what the C
// library picks).
std::int64_t OffsetAtLocal(std::int64_t localTicks) {
    const Civil c = CivilOf(localTicks);
    const std::int64_t secondOfDay = localTicks % TimeSpan::TicksPerDay / TimeSpan::TicksPerSecond;
    std::tm fields{};
    // The tm structure counts years from 1900 and months from 0.
    fields.tm_year = c.year - 1900;
    fields.tm_mon = c.month - 1;
    fields.tm_mday = c.day;
    fields.tm_hour = static_cast<int>(secondOfDay / 3600);
    fields.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    fields.tm_sec = static_cast<int>(secondOfDay % 60);
    // A negative value asks mktime to work out whether daylight saving applies; 0 or 1 would
    // assert an answer in advance.
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    // This is mktime's failure value and also its true answer for the last second before 1970 in
    // UTC. In both cases the wall-clock ticks are looked up as if they were UTC.
    if (t == static_cast<std::time_t>(-1)) {
        return OffsetAtUtc(localTicks);
    }
    // mktime completes the structure while normalising it, so the offset it chose can be read from
    // there.
    return static_cast<std::int64_t>(fields.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// The width is a minimum and does not count the sign: 5 at width 4 gives "0005", while 2024 at
// width 2 stays "2024".
void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) {
        out.push_back('-');
    }
    if (static_cast<int>(digits.size()) < width) {
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

// Works on the magnitude so that the sign appears once. An offset of minus 5 hours 30 minutes is
// 330 minutes and prints "-5", "-05" or "-05:30" for a count of 1, 2 or 3.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int count) {
    out.push_back(offsetTicks < 0 ? '-' : '+');
    const std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    AppendPadded(out, minutes / 60, count == 1 ? 1 : 2);
    if (count >= 3) {
        out.push_back(':');
        AppendPadded(out, minutes % 60, 2);
    }
}

// GMT has to be quoted, since its M would otherwise print the month. The Z and GMT endings are
// fixed text: no conversion happens for them, so the value prints its own clock reading whatever
// its kind.
std::string_view ExpandStandard(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw FormatException("Input string was not in a correct format.");
    }
}

// The start must lie inside the format; the result is then at least 1, which keeps the formatting
// and parsing loops moving.
int RunLength(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) {
        ++end;
    }
    return static_cast<int>(end - at);
}

[[noreturn]] void NotADate(std::string_view text) {
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

// Too few characters leave pos untouched, but a non-digit leaves pos and value partly advanced, so
// callers give up the whole parse on false.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    if (pos + static_cast<std::size_t>(count) > text.size()) {
        return false;
    }
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos++];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    CheckTicks(ticks);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before DaysInMonth is called, because that method raises a different
    // exception for a month outside 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException(
            "", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeException(
            "", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException("millisecond");
    }
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    // No CheckTicks is needed: the accepted fields end at 9999-12-31 23:59:59.999, below MaxTicks.
    // For 1970-01-01, 719162 days of 864'000'000'000 ticks give exactly UnixEpochTicks.
    _ticks = days * TimeSpan::TicksPerDay +
             ((hour * 60LL + minute) * 60 + second) * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(DeviceClock::UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

TimeSpan DateTime::LocalUtcOffset() {
    return TimeSpan(OffsetAtUtc(UtcNow().Ticks()));
}

TimeSpan DateTime::LocalUtcOffset(DateTime at) {
    return TimeSpan(at.Kind() == DateTimeKind::Local ? OffsetAtLocal(at.Ticks()) : OffsetAtUtc(at.Ticks()));
}

// The century rule makes 1900 an ordinary year, and the 400-year rule makes 2000 a leap year.
bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDaysIn[month - 1];
}

int DateTime::Year() const {
    return CivilOf(_ticks).year;
}
int DateTime::Month() const {
    return CivilOf(_ticks).month;
}
int DateTime::Day() const {
    return CivilOf(_ticks).day;
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const Civil c = CivilOf(_ticks);
    // Both day counts start at 0001-01-01, so January 1 itself yields 0 and needs the final + 1.
    const std::int64_t first = DaysFromCivil(c.year, 1, 1) + kEpochDays;
    return static_cast<int>(_ticks / TimeSpan::TicksPerDay - first) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    // Clamping lets MinValue pass in a zone ahead of UTC: the result stays at tick 0 instead of
    // raising.
    return DateTime(Clamp(_ticks - OffsetAtLocal(_ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(Clamp(_ticks + OffsetAtUtc(_ticks)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (_kind == DateTimeKind::Local) {
        std::int64_t utc = _ticks - OffsetAtLocal(_ticks);
        // In a zone ahead of UTC the first hours of 0001-01-01 lie before tick 0. Adding 2^62
        // keeps the sign out of the kind bits: minus one hour is stored as 2^62 - 36'000'000'000.
        if (utc < 0) {
            utc += kTicksCeiling;
        }
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) |
                                     (static_cast<std::uint64_t>(_kind) << kKindShift));
}

DateTime DateTime::FromBinary(std::int64_t data) {
    if ((static_cast<std::uint64_t>(data) & kLocalMask) != 0) {
        std::int64_t utc = data & kTicksMask;
        // A negative UTC tick count was stored wrapped by the ceiling.
        if (utc > kTicksCeiling - TimeSpan::TicksPerDay) {
            // The one-day window cannot catch an ordinary date, since MaxTicks is far below it. A
            // stored 2^62 - 36'000'000'000 comes back as minus one hour.
            utc -= kTicksCeiling;
        }
        // The lookup needs an instant inside the range, but the sum uses the unclamped count, so a
        // slightly negative UTC time plus its offset can land on the original local time. Ticks
        // beyond the range are clamped in this branch, while the one below raises.
        return DateTime(Clamp(utc + OffsetAtUtc(Clamp(utc))), DateTimeKind::Local);
    }
    const std::int64_t ticks = data & kTicksMask;
    if (ticks > MaxTicks) {
        throw ArgumentException(
            "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
            "DateTime.MaxValue.Ticks.",
            "dateData");
    }
    // Bit 63 is clear by now, so the shift yields 0 or 1, that is Unspecified or Utc.
    return DateTime(ticks, static_cast<DateTimeKind>(static_cast<std::uint64_t>(data) >> kKindShift));
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    // Unspecified values are converted as local time, so their result depends on the device zone
    // too. Rounding down puts 1969-12-31 23:59:59.5 UTC in second -1, where truncation would give
    // 0.
    return FloorDiv(ToUniversalTime().Ticks() - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return FloorDiv(ToUniversalTime().Ticks() - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    // Testing the seconds first keeps the later multiplication from overflowing. The limits come
    // to -62'135'596'800 and 253'402'300'799, the first and last whole second of the range.
    constexpr std::int64_t kMinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < kMinSeconds || seconds > kMaxSeconds) {
        throw ArgumentOutOfRangeException("seconds");
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum = 0;
    // A plain signed addition that overflowed would be undefined behaviour, so the built-in
    // reports it before the range tests look at the sum. No zone rule is applied, so a local value
    // moves along the wall clock.
    if (__builtin_add_overflow(_ticks, ticks, &sum) || sum < 0 || sum > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "value", "The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(sum, _kind);
}

DateTime DateTime::AddMilliseconds(double value) const {
    // Gives 3 for 2.5 and -3 for -2.5.
    const double ms = value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
    constexpr double kLimit = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
    // The negated form also refuses NaN, for which both comparisons are false. The bound
    // guarantees that the cast and the multiplication by ticks fit in 64 bits.
    if (!(ms > -kLimit && ms < kLimit)) {
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    }
    return AddTicks(static_cast<std::int64_t>(ms) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) {
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    }
    const Civil c = CivilOf(_ticks);
    // Counts months from year 0 so that carrying into the year is one division. 2024-01-31 plus 1
    // month gives 24289, which is year 2024, month 2, and the day is then cut from 31 to 29.
    const int index = c.year * 12 + (c.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    // A negative index is caught here as well: it truncates to year 0 or less, so the negative
    // remainder in month is not used.
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException(
            "months", "The added or subtracted value results in an un-representable DateTime.");
    }
    const int day = std::min(c.day, DaysInMonth(year, month));
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    return DateTime(days * TimeSpan::TicksPerDay + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (span.Ticks() == INT64_MIN) {
        throw ArgumentOutOfRangeException(
            "value", "The added or subtracted value results in an un-representable DateTime.");
    }
    return AddTicks(-span.Ticks());
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) {
        format = "G";
    }
    // A single character is taken as a standard form, so a lone custom field needs '%' in front:
    // "d" prints the whole date, "%d" only the day.
    if (format.size() == 1) {
        format = ExpandStandard(format[0]);
    }
    const Civil c = CivilOf(_ticks);
    const std::int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const int n = RunLength(format, i);
        // Cases that end in break have their whole run of n letters skipped after the switch;
        // those that end in continue have already moved i themselves.
        switch (ch) {
            case 'y':
                // Only y and yy drop the century: 2005 prints "5" and "05", while yyy and longer
                // runs print "2005" with zeros in front if needed.
                if (n <= 2) {
                    AppendPadded(out, c.year % 100, n);
                } else {
                    AppendPadded(out, c.year, n);
                }
                break;
            case 'M':
                if (n <= 2) {
                    AppendPadded(out, c.month, n);
                } else {
                    out += n == 3 ? kShortMonths[c.month - 1] : kMonths[c.month - 1];
                }
                break;
            case 'd':
                if (n <= 2) {
                    AppendPadded(out, c.day, n);
                } else {
                    out += n == 3 ? kShortDays[static_cast<int>(DayOfWeek())]
                                  : kDays[static_cast<int>(DayOfWeek())];
                }
                break;
            case 'H':
                AppendPadded(out, Hour(), n > 2 ? 2 : n);
                break;
            case 'h':
                // Midnight and noon both show 12, and 13 shows 1.
                AppendPadded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, n > 2 ? 2 : n);
                break;
            case 'm':
                AppendPadded(out, Minute(), n > 2 ? 2 : n);
                break;
            case 's':
                AppendPadded(out, Second(), n > 2 ? 2 : n);
                break;
            case 'f':
            case 'F': {
                if (n > 7) {
                    throw FormatException("Input string was not in a correct format.");
                }
                // The fraction has seven decimal places, so each place not asked for drops one
                // digit. 5 ms is 50'000 ticks; fff divides by 10 four times and prints "005".
                // Digits are cut off, not rounded.
                std::int64_t digits = fraction;
                for (int k = n; k < 7; ++k) {
                    digits /= 10;
                }
                std::string text;
                AppendPadded(text, digits, n);
                if (ch == 'F') {
                    while (!text.empty() && text.back() == '0') {
                        text.pop_back();
                    }
                    // When trimming leaves no digits, the point already written is taken back, so
                    // "ss.FFF" prints a whole second without it.
                    if (text.empty() && !out.empty() && out.back() == '.') {
                        out.pop_back();
                    }
                }
                out += text;
                break;
            }
            case 't':
                out += Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
                break;
            case 'K':
                for (int k = 0; k < n; ++k) {
                    if (_kind == DateTimeKind::Utc) {
                        out.push_back('Z');
                    } else if (_kind == DateTimeKind::Local) {
                        AppendOffset(out, OffsetAtLocal(_ticks), 3);
                    }
                }
                break;
            case 'z':
                // An unspecified value gets the device zone's offset here, although K prints
                // nothing for it.
                AppendOffset(out, _kind == DateTimeKind::Utc ? 0 : OffsetAtLocal(_ticks), n > 3 ? 3 : n);
                break;
            case '\'':
            case '"': {
                const std::size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) {
                    throw FormatException("Cannot find a matching quote character for the character '" +
                                          std::string(1, ch) + "'.");
                }
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                // The backslash copies the next character as it stands, so one at the very end has
                // nothing to act on.
                if (i + 1 >= format.size()) {
                    throw FormatException("Input string was not in a correct format.");
                }
                out.push_back(format[i + 1]);
                i += 2;
                continue;
            case '%':
                i += 1;
                continue;
            default:
                out.push_back(ch);
                i += 1;
                continue;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string DateTime::ToIso8601() const {
    return ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK");
}

// Walks the format and the text in step. The position never passes the end of the text, which the
// substr call for quoted literals relies on, as it would raise otherwise. Single letters are not
// expanded to standard forms, and letters without a case here, such as K or z, must appear as
// themselves in the text.
std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format,
                                                DateTimeKind kind) {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const int n = RunLength(format, i);
        int* field = nullptr;
        int width = 2;
        switch (ch) {
            case 'y':
                field = &year;
                width = n;
                break;
            case 'M':
                field = &month;
                break;
            case 'd':
                field = &day;
                break;
            case 'H':
                field = &hour;
                break;
            case 'm':
                field = &minute;
                break;
            case 's':
                field = &second;
                break;
            case 'f': {
                int value = 0;
                if (n > 7 || !ReadDigits(text, pos, n, value)) {
                    return std::nullopt;
                }
                fraction = value;
                // Scales the digits to ticks: "25" read by ff is multiplied by 10 five times,
                // giving 2'500'000 ticks or a quarter of a second.
                for (int k = n; k < 7; ++k) {
                    fraction *= 10;
                }
                i += static_cast<std::size_t>(n);
                continue;
            }
            case '\'':
            case '"': {
                const std::size_t end = format.find(ch, i + 1);
                // A quote without a partner makes the rest of the format literal, where ToString
                // raises.
                const std::string_view literal =
                    format.substr(i + 1, (end == std::string_view::npos ? format.size() : end) - i - 1);
                if (text.substr(pos, literal.size()) != literal) {
                    return std::nullopt;
                }
                pos += literal.size();
                i = end == std::string_view::npos ? format.size() : end + 1;
                continue;
            }
            case '\\':
                if (i + 1 >= format.size() || pos >= text.size() || text[pos] != format[i + 1]) {
                    return std::nullopt;
                }
                ++pos;
                i += 2;
                continue;
            default:
                if (pos >= text.size() || text[pos] != ch) {
                    return std::nullopt;
                }
                ++pos;
                ++i;
                continue;
        }
        // Month and day names are not read, so MMM or dddd fails; only the year takes its width
        // from a longer run.
        if (n > 2 && ch != 'y') {
            return std::nullopt;
        }
        if (n == 1 && ch != 'y') {
            // A one-letter field takes one or two digits.
            width = (pos + 1 < text.size() && text[pos + 1] >= '0' && text[pos + 1] <= '9') ? 2 : 1;
        }
        if (!ReadDigits(text, pos, width, *field)) {
            return std::nullopt;
        }
        i += static_cast<std::size_t>(n);
    }
    // Text left over counts as a mismatch. The month is again tested before DaysInMonth, whose
    // exception would break the promise to answer nullopt. The digits carry no sign, so the time
    // fields need only an upper bound.
    if (pos != text.size() || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    // The fraction is at most 9'999'999 ticks, just short of a second, so the sum can reach
    // MaxTicks but not pass it.
    return DateTime(year, month, day, hour, minute, second, 0, kind).AddTicks(fraction);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    if (auto parsed = TryParseExact(text, format, kind)) {
        return *parsed;
    }
    NotADate(text);
}

DateTime DateTime::ParseIso8601(std::string_view text) {
    if (text.size() < 19) {
        NotADate(text);
    }
    // The part up to the seconds is 19 characters long. After a point at index 19 the digits start
    // at 20, so end - 20 counts them; a point alone gives 0 and is refused.
    std::size_t end = 19;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        if (end - 20 < 1 || end - 20 > 7) {
            NotADate(text);
        }
    }
    const std::string_view stamp = text.substr(0, end);
    const std::string_view zone = text.substr(end);
    const std::size_t digits = end > 19 ? end - 20 : 0;
    // Writes one f for each digit found, because ParseExact reads exactly as many digits as the
    // run is long: ".125" leads to "ss.fff".
    const std::string format =
        "yyyy-MM-ddTHH:mm:ss" + (digits > 0 ? "." + std::string(digits, 'f') : std::string());
    if (zone.empty()) {
        return ParseExact(stamp, format, DateTimeKind::Unspecified);
    }
    if (zone == "Z") {
        return ParseExact(stamp, format, DateTimeKind::Utc);
    }
    int hours = 0;
    int minutes = 0;
    std::size_t pos = 1;
    // The tests run from left to right. The size comes first, so the sign at index 0 and the colon
    // at index 3 are known to exist, and pos starts at 1 to step over the sign.
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !ReadDigits(zone, pos, 2, hours) ||
        zone[pos++] != ':' || !ReadDigits(zone, pos, 2, minutes) || hours > 14 || minutes > 59) {
        NotADate(text);
    }
    const std::int64_t offset =
        (zone[0] == '-' ? -1 : 1) * (hours * 60LL + minutes) * TimeSpan::TicksPerMinute;
    const DateTime wall = ParseExact(stamp, format, DateTimeKind::Unspecified);
    // A positive offset means the wall clock is ahead of UTC, so it is subtracted: 12:00+02:00 is
    // 10:00 UTC. The offset from the text is not kept, as the result is then converted to the
    // device zone.
    const std::int64_t utc = wall.Ticks() - offset;
    if (utc < 0 || utc > MaxTicks) {
        NotADate(text);
    }
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace engine

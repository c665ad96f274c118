/*
 * Rounds to whole numbers through HalfToEven, which RoundToInt and SecondsToMilliseconds follow
 * with a range check before their casts. DecimalFixed works apart from them, rounding a string of
 * decimal digits and then placing the point and sign.
 */
#include "engine/base/Rounding.h"

#include "engine/base/Exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

double Rounding::HalfToEven(double value) {
    const double nearest = std::round(value);
    // std::round sends halves away from zero, so exact halves are redone by rounding half the
    // value: 2.5 becomes 1.25, then 1, then 2. NaN and infinities fail this test and come back
    // unchanged.
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        return 2.0 * std::round(value / 2.0);
    }
    return nearest;
}

int Rounding::RoundToInt(float value) {
    const double r = HalfToEven(static_cast<double>(value));
    // Written as a negated range test so that NaN, which fails every comparison, also takes the
    // int minimum.
    if (!(r >= static_cast<double>(std::numeric_limits<int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(r);
}

std::int64_t Rounding::SecondsToMilliseconds(double seconds) {
    const double ms = HalfToEven(seconds * 1000.0);
    // The limit sits just under the int64 maximum of about 9.22e18, and the negated test catches
    // NaN as well.
    if (!(std::fabs(ms) < 9.2e18)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return static_cast<std::int64_t>(ms);
}

std::string Rounding::DecimalFixed(double value, int decimals, Midpoint midpoint) {
    if (!std::isfinite(value)) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    if (decimals < 0 || decimals > 28) {
        throw ArgumentOutOfRangeException("decimals");
    }
    // Fifteen significant digits, then round the digit string itself.
    char buf[64];
    // Formats the magnitude only; the sign is added at the end. 4.985 becomes
    // "4.98500000000000e+00".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    // std::from_chars accepts a minus sign but not a plus, so the plus is skipped.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // digits[k] has weight 10^(exponent - k); keep every digit of weight >= 10^-decimals.
    const int keep = exponent + 1 + decimals;
    // For 4.985 at two places keep is 3, so "498" is kept and the next digit is 5. A negative keep
    // means the value is under a tenth of the last place, so it stays zero.
    std::string kept;
    bool roundUp = false;
    if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else if (keep >= 0) {
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        const char first = digits[static_cast<std::size_t>(keep)];
        const bool restZero =
            digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) == std::string::npos;
        if (first > '5' || (first == '5' && !restZero)) {
            roundUp = true;
        } else if (first == '5') {
            // For 0.005 at two places nothing is kept, which counts as an even zero: ToEven gives
            // "0.00", AwayFromZero "0.01".
            const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
            roundUp = midpoint == Midpoint::AwayFromZero || lastOdd;
        }
    }
    if (kept.empty()) {
        kept = "0";
    }
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        // Carries through trailing nines: 9.99 at one place keeps "99", which turns to "00" and
        // then "100", giving "10.0".
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            kept.insert(0, 1, '1');
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    // `kept` holds the value times 10^decimals; place the point and pad the whole part.
    if (static_cast<int>(kept.size()) <= decimals) {
        // Leaves at least one digit before the point: "1" at two places becomes "001", written
        // "0.01".
        kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
    }
    std::string out = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    const std::size_t firstNonZero = out.find_first_not_of('0');
    out = firstNonZero == std::string::npos ? "0" : out.substr(firstNonZero);
    if (decimals > 0) {
        out.push_back('.');
        out += kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    }
    // A result with only zeros gets no minus sign: -0.001 at two places is "0.00".
    if (std::signbit(value) && kept.find_first_not_of('0') != std::string::npos) {
        out.insert(0, 1, '-');
    }
    return out;
}

}  // namespace engine

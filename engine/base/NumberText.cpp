/*
 * Turns integers and floating-point numbers into text and back without consulting the process
 * locale. Formatting first classifies the format string as a standard specifier or a custom
 * pattern, then reduces the value to a sign and a decimal digit string, and lays out point, group
 * commas and exponent as text. Parsing trims and checks the input, then reports a status beside
 * the value, which the public methods turn into an exception or an empty optional. The helpers
 * share no mutable state, so calls are independent and need no set order.
 */
#include "engine/base/NumberText.h"

#include "engine/base/Exceptions.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Reported for a well-formed specifier whose letter the number kind doesn't support, such as "D"
// for a double. Text of any other shape never gets here, because it is treated as a custom
// pattern.
constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr const char* kBadNumber = "Input string was not in a correct format.";

// A standard specifier is one letter and an optional precision of up to two digits; anything else
// is a custom pattern.
struct Standard {
    char letter = 'G';
    // -1 means that no precision was written, which must stay distinct from an explicit 0: "F"
    // gives two decimals, "F0" gives none.
    int precision = -1;
};

std::optional<Standard> ParseStandard(std::string_view format) {
    // An empty format behaves like "G" without a precision.
    if (format.empty()) {
        return Standard{};
    }
    const char c = format[0];
    // Longer text is a custom pattern even if it starts with a letter, so the precision can't
    // exceed 99. The fixed buffers of the scientific helpers rely on that bound.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 3) {
        return std::nullopt;
    }
    int precision = -1;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') {
            return std::nullopt;
        }
        // The first digit replaces the -1 marker and later ones shift it: "E12" goes -1, 1, 12.
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
    }
    return Standard{c, precision};
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Expects bare digits without sign or point. It works from the right, so an insertion doesn't move
// the positions still to come: "1234567" becomes "1234,567", then "1,234,567".
void InsertGroups(std::string& digits) {
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    }
}

// Exact decimal text of |value| with `decimals` fraction digits. The library rounds the exact binary
// value to nearest, ties to even; a true tie (the expansion ends in a 5 right after the last kept
// digit) is pushed one ulp outward so that it rounds away from zero instead.
std::string FixedDigits(double magnitude, int decimals) {
    if (magnitude != 0.0) {
        int exponent = 0;
        const double mantissa = std::frexp(magnitude, &exponent);
        // Scaling the mantissa by 2^53 gives an integer that holds all its bits, so the trailing
        // zero bits can be counted exactly. Zero is kept out above because it has no set bit to
        // find.
        const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
        // The number of binary digits after the point once trailing zeros are dropped. For 0.125,
        // frexp gives 0.5 and exponent -2, the integer is 2^52, and 53 + 2 - 52 = 3.
        const int fractionBits = 53 - exponent - std::countr_zero(bits);
        // A value with n binary fraction digits also has exactly n decimal ones, the last being 5.
        // So one more than `decimals` means a tie: 0.125 with two decimals is nudged up and prints
        // 0.13, where ties to even would give 0.12.
        if (fractionBits == decimals + 1) {
            magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
        }
    }
    // The largest double has 309 digits before the point, so 400 plus the decimals leaves room for
    // any finite value.
    std::string out(400 + static_cast<std::size_t>(decimals), '\0');
    const auto result =
        std::to_chars(out.data(), out.data() + out.size(), magnitude, std::chars_format::fixed, decimals);
    out.resize(static_cast<std::size_t>(result.ptr - out.data()));
    return out;
}

bool AllZeroDigits(std::string_view text) {
    for (char c : text) {
        if (c >= '1' && c <= '9') {
            return false;
        }
    }
    return true;
}

// Significant digits of |value| (trailing zeros dropped) and the decimal exponent of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Needs scientific text with an 'e', which to_chars gives for finite values. "1.250e+02" becomes
// digits "125" and exponent 2.
Digits SplitScientific(std::string_view text) {
    Digits d;
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            d.digits.push_back(text[i]);
        }
    }
    // from_chars rejects a leading '+', so it is skipped by hand; a '-' is left for it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
    // At least one digit stays, so zero comes out as "0", the form GeneralText tests for.
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

template <typename T>
Digits ShortestDigits(T magnitude) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    return SplitScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

Digits PrecisionDigits(double magnitude, int precision) {
    char buf[128];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision - 1);
    return SplitScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// Pads the exponent to `minDigits` but never cuts it: 5 with a minimum of 3 gives "E+005", and 300
// with a minimum of 2 gives "E+300".
void AppendExponent(std::string& out, char e, int exponent, int minDigits) {
    out.push_back(e);
    out.push_back(exponent < 0 ? '-' : '+');
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// General notation: plain digits while the exponent lies in (-5, notationLimit), else d.dddE+XX.
std::string GeneralText(bool negative, const Digits& d, int notationLimit, char e) {
    std::string out;
    if (negative && !AllZeroDigits(d.digits)) {
        out.push_back('-');
    }
    if (d.digits == "0") {
        out.push_back('0');
        return out;
    }
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > -5 && d.exponent < notationLimit) {
        if (d.exponent < 0) {
            out += "0.";
            // The exponent counts the first significant digit's place, so -4 needs three zeros
            // after the point: digits "12" give "0.00012".
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += d.digits;
        } else if (n <= d.exponent + 1) {
            out += d.digits;
            out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
        } else {
            // The first exponent + 1 digits form the whole part: digits "12345" with exponent 3
            // give "1234.5".
            out.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
            out.push_back('.');
            out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
        }
        return out;
    }
    out.push_back(d.digits[0]);
    if (n > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    AppendExponent(out, e, d.exponent, 2);
    return out;
}

std::string FixedText(bool negative, double magnitude, int decimals, bool grouped) {
    std::string digits = FixedDigits(magnitude, decimals);
    // The sign is decided on the rounded digits, not on the input, so a small negative value that
    // rounds to zero loses its minus.
    std::string out = (negative && !AllZeroDigits(digits)) ? "-" : "";
    if (grouped) {
        // With no decimals there is no point; substr then takes the whole string and no fraction
        // is appended.
        const std::size_t dot = digits.find('.');
        std::string whole = digits.substr(0, dot);
        InsertGroups(whole);
        out += whole;
        if (dot != std::string::npos) {
            out.append(digits, dot);
        }
    } else {
        out += digits;
    }
    return out;
}

std::string ScientificText(bool negative, double magnitude, int decimals, char e) {
    char buf[128];
    // The buffer holds the longest case: 99 decimals plus the leading digit, the point and an
    // exponent of at most three digits with its 'e' and sign.
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, decimals);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t at = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + at + 1 + (text[at + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    std::string out = (negative && !AllZeroDigits(text.substr(0, at))) ? "-" : "";
    out.append(text.substr(0, at));
    AppendExponent(out, e, exponent, 3);
    return out;
}

// Declared ahead because CustomText needs it when percent scaling overflows.
std::string NonFinite(double value);

// Custom patterns: the number is written where the first digit placeholder stands, literal text
// before it goes before the number and the rest after it. Sections after ';' are not supported.
std::string CustomText(double value, std::string_view format) {
    std::string prefix;
    std::string suffix;
    bool seenPlaceholder = false;
    bool seenPoint = false;
    bool grouped = false;
    bool percent = false;
    int intPlaceholders = 0;
    int intMinDigits = 0;
    int fracMin = 0;
    int fracMax = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Chosen anew for each character, so literals move from the prefix to the suffix once a
        // placeholder or the point has been seen.
        std::string& literal = seenPlaceholder ? suffix : prefix;
        if (c == ';') {
            break;
        }
        if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text. Quoted
            // characters have no special meaning, so a '%' inside quotes doesn't scale the value.
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            literal.append(format.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < format.size()) {
                literal.push_back(format[++i]);
            }
        } else if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (seenPoint) {
                ++fracMax;
                if (c == '0') {
                    // A '0' also makes every earlier fraction place mandatory: "0.#0" always shows
                    // two decimals, while "0.0#" shows one or two.
                    fracMin = fracMax;
                }
            } else {
                ++intPlaceholders;
                // The minimum width counts from the first '0' onwards, and a later '#' counts too:
                // "##0" asks for one digit, "0##" for three.
                if (c == '0' && intMinDigits == 0) {
                    intMinDigits = 1;
                } else if (intMinDigits > 0) {
                    ++intMinDigits;
                }
            }
        } else if (c == '.') {
            if (!seenPoint) {
                seenPoint = true;
                seenPlaceholder = true;
            }
        } else if (c == ',') {
            // A comma switches grouping on only between whole-number placeholders; elsewhere it is
            // dropped and not printed. Its position doesn't matter, since groups are of three
            // digits either way.
            if (!seenPoint && intPlaceholders > 0 && i + 1 < format.size() &&
                (format[i + 1] == '0' || format[i + 1] == '#')) {
                grouped = true;
            }
        } else {
            if (c == '%') {
                percent = true;
            }
            literal.push_back(c);
        }
    }
    // Scaling comes before rounding, so the decimals apply to the percentage: 0.125 with "0.#%"
    // gives "12.5%".
    if (percent) {
        value *= 100.0;
        if (!std::isfinite(value)) {
            return NonFinite(value);  // near the top of the range the scaling overflows
        }
    }
    const std::string digits = FixedDigits(std::fabs(value), fracMax);
    const std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    // FixedDigits wrote fracMax decimals; optional trailing zeros go, down to fracMin. 1.5 with
    // "0.0#" goes from "50" to "5".
    while (static_cast<int>(fraction.size()) > fracMin && fraction.back() == '0') {
        fraction.pop_back();
    }
    // A lone zero is shown only if the pattern demands it: 0.5 gives ".5" with "#.##" but "0.5"
    // with "0.##", where the padding below puts the zero back.
    if (whole == "0") {
        whole.clear();
    }
    if (static_cast<int>(whole.size()) < intMinDigits) {
        whole.insert(0, static_cast<std::size_t>(intMinDigits) - whole.size(), '0');
    }
    // Grouping must follow the padding so that padded zeros are grouped as well: 7 with "0,000"
    // gives "0,007".
    if (grouped) {
        InsertGroups(whole);
    }
    // The minus goes before the prefix, so -5 with "$0" gives "-$5".
    std::string out = (std::signbit(value) && !AllZeroDigits(digits)) ? "-" : "";
    out += prefix;
    out += whole;
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    out += suffix;
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// Shared by double and float: `isFloat` picks the general precision and the shortest-text type.
std::string FormatFloating(double value, bool isFloat, std::string_view format) {
    const std::optional<Standard> spec = ParseStandard(format);
    // Tested before the specifier is judged, so NaN and the infinities ignore the format, even one
    // that would throw for a finite value.
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    if (!spec) {
        return CustomText(value, format);
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const char e = spec->letter >= 'a' ? 'e' : 'E';
    switch (Upper(spec->letter)) {
        case 'G':
            // "G0" falls through to the default, like "G". With a precision, the same number
            // limits plain notation: 1234 with "G3" gives "1.23E+03".
            if (spec->precision > 0) {
                return GeneralText(negative, PrecisionDigits(magnitude, spec->precision), spec->precision, e);
            }
            if (isFloat) {
                return GeneralText(negative, PrecisionDigits(magnitude, 7), 7, e);
            }
            // Shortest digits, but an exponent form from 10^15 upwards: 1e14 prints all its zeros
            // and 1e15 prints "1E+15".
            return GeneralText(negative, ShortestDigits(magnitude), 15, e);
        case 'R':
            if (isFloat) {
                // The value was widened from a float, so casting back is exact and gives the
                // float's own shortest digits.
                return GeneralText(negative, ShortestDigits(static_cast<float>(magnitude)), 7, e);
            }
            return GeneralText(negative, ShortestDigits(magnitude), 15, e);
        case 'F':
            return FixedText(negative, magnitude, spec->precision < 0 ? 2 : spec->precision, false);
        case 'N':
            return FixedText(negative, magnitude, spec->precision < 0 ? 2 : spec->precision, true);
        case 'E':
            return ScientificText(negative, magnitude, spec->precision < 0 ? 6 : spec->precision, e);
        default:
            throw FormatException(kBadSpecifier);
    }
}

// Takes the value in two forms: sign and magnitude for decimal output, and the two's complement
// bits, already cut to the type's width, for hexadecimal.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t twosComplement,
                          std::string_view format) {
    const std::optional<Standard> spec = ParseStandard(format);
    if (!spec) {
        const double v = static_cast<double>(magnitude);
        return CustomText(negative ? -v : v, format);
    }
    std::string out;
    switch (Upper(spec->letter)) {
        case 'G':
        case 'D': {
            std::string digits = std::to_string(magnitude);
            // Zeros go between sign and digits, and the sign isn't counted: -42 with "D5" gives
            // "-00042". A missing precision of -1 never pads.
            if (static_cast<int>(digits.size()) < spec->precision) {
                digits.insert(0, static_cast<std::size_t>(spec->precision) - digits.size(), '0');
            }
            return (negative ? "-" : "") + digits;
        }
        case 'X': {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, twosComplement, 16);
            std::string digits(buf, r.ptr);
            // to_chars writes lowercase hexadecimal digits, so only "X" needs conversion and "x"
            // keeps them.
            if (spec->letter == 'X') {
                for (char& c : digits) {
                    c = Upper(c);
                }
            }
            if (static_cast<int>(digits.size()) < spec->precision) {
                digits.insert(0, static_cast<std::size_t>(spec->precision) - digits.size(), '0');
            }
            return digits;
        }
        case 'F':
        case 'N': {
            // Built from the integer's own digits rather than through a double, so large 64-bit
            // values stay exact; the decimals are zeros by definition.
            std::string whole = std::to_string(magnitude);
            if (Upper(spec->letter) == 'N') {
                InsertGroups(whole);
            }
            const int decimals = spec->precision < 0 ? 2 : spec->precision;
            out = (negative ? "-" : "") + whole;
            if (decimals > 0) {
                out.push_back('.');
                out.append(static_cast<std::size_t>(decimals), '0');
            }
            return out;
        }
        case 'E': {
            const double v = static_cast<double>(magnitude);
            return ScientificText(negative, v, spec->precision < 0 ? 6 : spec->precision,
                                  spec->letter >= 'a' ? 'e' : 'E');
        }
        default:
            throw FormatException(kBadSpecifier);
    }
}

bool IsWhite(char c) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return, regardless of locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds only ASCII letters, which is enough for the fixed words it is compared with.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

enum class ParseStatus { Ok, Malformed, Overflow };

template <typename T>
ParseStatus ParseSignedInteger(std::string_view text, T& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return ParseStatus::Malformed;
    }
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further: for 32 bits the limit is 2147483648 after a '-' and
    // 2147483647 otherwise.
    const U limit = negative ? static_cast<U>(static_cast<U>(std::numeric_limits<T>::max()) + 1U)
                             : static_cast<U>(std::numeric_limits<T>::max());
    U value = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return ParseStatus::Malformed;
        }
        const auto digit = static_cast<U>(c - '0');
        // Tests whether value * 10 + digit would pass the limit without computing it, as that
        // could wrap. With limit 2147483647 and value 214748364, digit 7 passes and digit 8
        // overflows.
        if (value > (limit - digit) / 10U) {
            // Scanning goes on after an overflow so that a bad character further along still makes
            // the text Malformed rather than Overflow.
            overflow = true;
        } else {
            value = static_cast<U>(value * 10U + digit);
        }
    }
    if (overflow) {
        return ParseStatus::Overflow;
    }
    // Negating in the unsigned type also works for the smallest value, whose magnitude doesn't fit
    // in T.
    out = negative ? static_cast<T>(U(0) - value) : static_cast<T>(value);
    return ParseStatus::Ok;
}

// Checks the invariant syntax and hands a clean copy (no group separators, no '+') to from_chars,
// which never consults the process locale.
template <typename T>
ParseStatus ParseFloating(std::string_view text, bool allowThousands, T& out) {
    text = Trim(text);
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return ParseStatus::Ok;
    }
    if (EqualsIgnoreCase(body, "NaN")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return ParseStatus::Ok;
    }
    std::string clean = negative ? "-" : "";
    std::size_t i = 0;
    int intDigits = 0;
    int fracDigits = 0;
    int leadingZeros = 0;
    bool seenNonZero = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            ++intDigits;
            if (c != '0') {
                seenNonZero = true;
            } else if (!seenNonZero) {
                ++leadingZeros;
            }
            // Leading zeros are copied too; the counts beside this serve only to place the first
            // significant digit if from_chars reports a range error.
            clean.push_back(c);
        } else if (c == ',' && allowThousands && intDigits > 0) {
            continue;
        } else {
            break;
        }
    }
    int fracLeadingZeros = 0;
    if (i < body.size() && body[i] == '.') {
        clean.push_back('.');
        for (++i; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
            if (body[i] == '0' && !seenNonZero) {
                ++fracLeadingZeros;
            } else {
                seenNonZero = true;
            }
            ++fracDigits;
            clean.push_back(body[i]);
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, a lone "." or sign does
    // not.
    if (intDigits + fracDigits == 0) {
        return ParseStatus::Malformed;
    }
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) {
            negativeExponent = body[j] == '-';
            ++j;
        }
        if (j >= body.size()) {
            return ParseStatus::Malformed;
        }
        clean.push_back('e');
        if (negativeExponent) {
            clean.push_back('-');
        }
        for (; j < body.size() && body[j] >= '0' && body[j] <= '9'; ++j) {
            clean.push_back(body[j]);
            // Stops growing after about a million so that a very long exponent can't overflow the
            // counter; its size only has to show the direction. The copied text keeps all the
            // digits.
            if (exponent < 1000000) {
                exponent = exponent * 10 + (body[j] - '0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
        i = j;
    }
    if (i != body.size() || (clean.back() == 'e' || clean.back() == '-')) {
        return ParseStatus::Malformed;
    }
    T value{};
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // This error covers results both too large and too small, and leaves `value` unset, so the
    // cases are told apart from the counts gathered above.
    if (r.ec == std::errc::result_out_of_range) {
        if (!seenNonZero) {
            out = negative ? -T(0) : T(0);
            return ParseStatus::Ok;
        }
        // The decimal exponent of the leading significant digit decides overflow or underflow.
        const long long magnitude = intDigits - leadingZeros > 0 ? intDigits - leadingZeros - 1 + exponent
                                                                 : exponent - fracLeadingZeros - 1;
        // "123e400" gives 3 - 0 - 1 + 400 = 402, an overflow. "0.001e-400" gives -400 - 2 - 1 =
        // -403, which underflows to a zero that keeps its sign.
        if (magnitude > 0) {
            return ParseStatus::Overflow;
        }
        out = negative ? -T(0) : T(0);
        return ParseStatus::Ok;
    }
    if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
        return ParseStatus::Malformed;
    }
    out = value;
    return ParseStatus::Ok;
}

template <typename T>
T OrThrow(ParseStatus status, T value, const char* typeName) {
    if (status == ParseStatus::Malformed) {
        throw FormatException(kBadNumber);
    }
    if (status == ParseStatus::Overflow) {
        throw OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
    }
    return value;
}

template <typename T>
std::optional<T> OrEmpty(ParseStatus status, T value) {
    return status == ParseStatus::Ok ? std::optional<T>(value) : std::nullopt;
}

}  // namespace

std::string NumberText::FormatSigned(std::int64_t value, std::string_view format, int byteWidth) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Removes the sign extension above the original type: -1 with a byteWidth of 4 prints as
    // FFFFFFFF in "X", not as sixteen digits. Width 8 is left out because shifting by 64 bits is
    // undefined.
    if (byteWidth < 8) {
        bits &= (std::uint64_t(1) << (byteWidth * 8)) - 1;
    }
    return FormatInteger(negative, magnitude, bits, format);
}

std::string NumberText::FormatUnsigned(std::uint64_t value, std::string_view format) {
    return FormatInteger(false, value, value, format);
}

std::string NumberText::FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, false, format);
}

std::string NumberText::FormatFloat(float value, std::string_view format) {
    // Widening is exact; the flag makes the formatter use float precision, so the extra double
    // digits don't show.
    return FormatFloating(static_cast<double>(value), true, format);
}

std::int32_t NumberText::ParseInt32(std::string_view text) {
    std::int32_t v = 0;
    // Parsed in its own statement because argument evaluation order is unspecified: inside the
    // OrThrow call, `v` could be copied before it was filled.
    const ParseStatus status = ParseSignedInteger(text, v);
    return OrThrow(status, v, "an Int32");
}

std::int64_t NumberText::ParseInt64(std::string_view text) {
    std::int64_t v = 0;
    const ParseStatus status = ParseSignedInteger(text, v);
    return OrThrow(status, v, "an Int64");
}

double NumberText::ParseDouble(std::string_view text, bool allowThousands) {
    double v = 0;
    const ParseStatus status = ParseFloating(text, allowThousands, v);
    return OrThrow(status, v, "a Double");
}

float NumberText::ParseFloat(std::string_view text, bool allowThousands) {
    float v = 0;
    const ParseStatus status = ParseFloating(text, allowThousands, v);
    return OrThrow(status, v, "a Single");
}

std::optional<std::int32_t> NumberText::TryParseInt32(std::string_view text) {
    std::int32_t v = 0;
    const ParseStatus status = ParseSignedInteger(text, v);
    return OrEmpty(status, v);
}

std::optional<std::int64_t> NumberText::TryParseInt64(std::string_view text) {
    std::int64_t v = 0;
    const ParseStatus status = ParseSignedInteger(text, v);
    return OrEmpty(status, v);
}

std::optional<double> NumberText::TryParseDouble(std::string_view text, bool allowThousands) {
    double v = 0;
    const ParseStatus status = ParseFloating(text, allowThousands, v);
    return OrEmpty(status, v);
}

std::optional<float> NumberText::TryParseFloat(std::string_view text, bool allowThousands) {
    // Parsed directly as a float, so the range check is the float's own: "1e39" comes back empty
    // here, although it fits a double.
    float v = 0;
    const ParseStatus status = ParseFloating(text, allowThousands, v);
    return OrEmpty(status, v);
}

}  // namespace engine

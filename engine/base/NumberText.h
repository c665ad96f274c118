#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Invariant-culture number text: "." as the decimal point, "," for grouping, no currency. Every
// formatted number in logs, saved data, analytics and UI goes through here, so texts are identical on
// every machine whatever its locale. Used directly and by the composite formatter (Format.h).
//
// Format specifiers: "" and "G" (general), "Gn", "R", "Dn", "Xn"/"xn", "Fn", "Nn", and custom
// patterns built of '0', '#', '.', ',' and literal text (e.g. "0.0", "#,##0.00 s"). Fixed and custom
// forms round the exact binary value, halves away from zero; a result that rounds to zero drops its
// minus sign. An unknown specifier, or D/X on a floating-point value, raises FormatException.
// Custom patterns on integers go through a double, so they are exact up to 2^53.
class NumberText {
public:
    // `byteWidth` is the size of the source type, so that "X" of a negative value shows its two's
    // complement in that width (-1 of a 32-bit int is "FFFFFFFF").
    static std::string FormatSigned(std::int64_t value, std::string_view format = {}, int byteWidth = 8);
    static std::string FormatUnsigned(std::uint64_t value, std::string_view format = {});
    // General double text is the shortest text that reads back to the same double.
    static std::string FormatDouble(double value, std::string_view format = {});
    // General float text has at most seven significant digits; "R" or "G9" give a round-trip text.
    static std::string FormatFloat(float value, std::string_view format = {});

    template <std::integral T>
    static std::string Format(T value, std::string_view format = {}) {
        if constexpr (std::is_signed_v<T>) {
            return FormatSigned(static_cast<std::int64_t>(value), format, static_cast<int>(sizeof(T)));
        } else {
            return FormatUnsigned(static_cast<std::uint64_t>(value), format);
        }
    }
    static std::string Format(double value, std::string_view format = {}) {
        return FormatDouble(value, format);
    }
    static std::string Format(float value, std::string_view format = {}) {
        return FormatFloat(value, format);
    }

    // Integer parsing: optional white space around, an optional sign, decimal digits. Malformed text
    // raises FormatException, a value outside the type OverflowException.
    static std::int32_t ParseInt32(std::string_view text);
    static std::int64_t ParseInt64(std::string_view text);
    // Floating-point parsing: white space around, sign, digits with a decimal point, an exponent,
    // "Infinity", "-Infinity", "NaN"; "," group separators in the integer part when `allowThousands`.
    // A magnitude beyond the type raises OverflowException; one too small to represent reads as zero.
    static double ParseDouble(std::string_view text, bool allowThousands = false);
    static float ParseFloat(std::string_view text, bool allowThousands = false);

    static std::optional<std::int32_t> TryParseInt32(std::string_view text);
    static std::optional<std::int64_t> TryParseInt64(std::string_view text);
    static std::optional<double> TryParseDouble(std::string_view text, bool allowThousands = false);
    static std::optional<float> TryParseFloat(std::string_view text, bool allowThousands = false);
};

}  // namespace engine

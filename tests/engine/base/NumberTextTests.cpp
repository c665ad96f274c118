/*
 * Checks number formatting, parsing and rounding with tables of values and exact expected results.
 * Formatting follows a format letter or a digit pattern. Parsing goes the other way and keeps two
 * failures apart: FormatException for text that isn't a number and OverflowException for a number
 * that doesn't fit. The roundings differ on purpose-made ties: the formatter takes the exact
 * binary value and sends ties away from zero, HalfToEven picks the even neighbour, and
 * DecimalFixed works on the decimal digits.
 */
#include "engine/base/NumberText.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(NumberText, DoubleText) {
    struct Case {
        double value;
        const char* format;
        const char* want;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The stored 2.675 lies just below the written value, so F2 gives 2.67, while 0.125 is stored
    // exactly and its tie goes to 0.13. Rounding can carry into a new group, as 999.9996 becomes
    // 1,000.000. In patterns a 0 forces a digit and a # shows one only if needed, so 0.5 with #.0
    // is .5; a % multiplies by 100 first, so 0.256 becomes 25.6 and then 26%.
    const Case cases[] = {
        // General text: shortest round trip, scientific from 1E+15 and below 1E-04.
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {250.0, "", "250"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {123456789012345678.0, "", "1.2345678901234568E+17"},
        {0.0001, "", "0.0001"},
        {1.5e-5, "", "1.5E-05"},
        {-2.5, "G", "-2.5"},
        {-0.0, "", "0"},
        {std::nan(""), "", "NaN"},
        {inf, "", "Infinity"},
        {-inf, "F2", "-Infinity"},
        // Round-trip stored doubles.
        {0.1, "G17", "0.10000000000000001"},
        {0.3, "G17", "0.29999999999999999"},
        {1.0, "G17", "1"},
        {1e20, "G17", "1E+20"},
        {1234.5678, "G5", "1234.6"},
        {1234.5678, "g2", "1.2e+03"},
        // Fixed and grouped: the exact binary value is rounded, true ties away from zero.
        {2.675, "F2", "2.67"},
        {0.125, "F2", "0.13"},
        {-0.125, "F2", "-0.13"},
        {2.5, "F0", "3"},
        {1234.5, "F1", "1234.5"},
        {3.0, "F", "3.00"},
        {-0.001, "F2", "0.00"},
        {1234567.891, "N3", "1,234,567.891"},
        {0.5, "N3", "0.500"},
        {-1234.5, "N", "-1,234.50"},
        {999.9996, "N3", "1,000.000"},
        {1234.5, "E2", "1.23E+003"},
        // Custom patterns.
        {2.25, "0.0", "2.3"},
        {0.04, "0.0", "0.0"},
        {12.0, "0.0", "12.0"},
        {-3.14159, "0.00", "-3.14"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1.0, "0.#", "1"},
        {0.5, "#.0", ".5"},
        {5.0, "00", "05"},
        {1.25, "0.0 s", "1.3 s"},
        {0.256, "0%", "26%"},
        // Scaling for '%' overflows near the top of the range: the culture's infinity text.
        {1.7976931348623157e308, "%", "Infinity"},
        {-1.7976931348623157e308, "0.0%", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::FormatDouble(c.value, c.format), c.want)
            << c.value << " as '" << c.format << "'";
    }
}

// 16777216 has eight digits, so the seven-digit form rounds it to 1.677722E+07, while 1234567
// fits. R gives the shortest text that reads back as the same float, 3.1415927 here, and G9 shows
// nine digits of the stored value, 0.100000001 for 0.1f.
TEST(NumberText, FloatTextHasSevenDigitsUnlessRoundTripIsAsked) {
    struct Case {
        float value;
        const char* format;
        const char* want;
    };
    const Case cases[] = {
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.3333333"},
        {3.14159274f, "", "3.141593"},
        {1234567.0f, "", "1234567"},
        {16777216.0f, "", "1.677722E+07"},
        {1e7f, "", "1E+07"},
        {0.5f, "", "0.5"},
        {3.14159274f, "R", "3.1415927"},
        {0.1f, "R", "0.1"},
        {0.1f, "G9", "0.100000001"},
        {2.5f, "F1", "2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::FormatFloat(c.value, c.format), c.want)
            << c.value << " as '" << c.format << "'";
    }
}

TEST(NumberText, IntegerText) {
    EXPECT_EQ(NumberText::Format(5, "D2"), "05");
    EXPECT_EQ(NumberText::Format(-5, "D2"), "-05");
    EXPECT_EQ(NumberText::Format(123, "D2"), "123");
    // The magnitude of this value is one more than int64 can hold, so it can't be formatted by
    // negating it as an int64 first.
    EXPECT_EQ(NumberText::Format(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(NumberText::Format(255, "X2"), "FF");
    EXPECT_EQ(NumberText::Format(10, "X2"), "0A");
    EXPECT_EQ(NumberText::Format(255, "x4"), "00ff");
    EXPECT_EQ(NumberText::Format(std::uint8_t{200}, "X2"), "C8");
    // Hex of a negative value is its two's complement in the width of its type.
    EXPECT_EQ(NumberText::Format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberText::Format(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(NumberText::Format(std::int8_t{-2}, "X"), "FE");
    EXPECT_EQ(NumberText::Format(1234567, "N0"), "1,234,567");
    EXPECT_EQ(NumberText::Format(-1234, "N"), "-1,234.00");
    EXPECT_EQ(NumberText::Format(5, "F1"), "5.0");
    EXPECT_EQ(NumberText::Format(7, "000"), "007");
    EXPECT_EQ(NumberText::Format(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(NumberText, UnknownSpecifiersAreFormatErrors) {
    EXPECT_THROW(NumberText::Format(5, "Q"), FormatException);
    EXPECT_THROW(NumberText::Format(5, "R"), FormatException);
    EXPECT_THROW(NumberText::FormatDouble(5.0, "D2"), FormatException);
    EXPECT_THROW(NumberText::FormatDouble(5.0, "X2"), FormatException);
}

TEST(NumberText, ParsesIntegers) {
    EXPECT_EQ(NumberText::ParseInt32(" 42 "), 42);
    EXPECT_EQ(NumberText::ParseInt32("+7"), 7);
    EXPECT_EQ(NumberText::ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NumberText::ParseInt32("2147483647"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(NumberText::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());

    // Spaces are accepted around the number but not after the sign or between digits, and grouping
    // commas are refused.
    for (const char* bad : {"", " ", "-", "1.0", "12a", "- 1", "0x10", "1 2", "1,000"}) {
        EXPECT_THROW(NumberText::ParseInt32(bad), FormatException) << "'" << bad << "'";
        EXPECT_FALSE(NumberText::TryParseInt32(bad).has_value()) << "'" << bad << "'";
    }
    EXPECT_THROW(NumberText::ParseInt32("2147483648"), OverflowException);
    EXPECT_THROW(NumberText::ParseInt32("-2147483649"), OverflowException);
    // 23 digits are beyond 64 bits too, so parsing into a 64-bit integer and then checking the
    // range wouldn't be enough.
    EXPECT_THROW(NumberText::ParseInt32("99999999999999999999999"), OverflowException);
    EXPECT_THROW(NumberText::ParseInt64("9223372036854775808"), OverflowException);
}

// Too small a number isn't an error: 1e-400 reads as 0. A zero mantissa stays zero whatever its
// exponent, so 0.0e999 doesn't overflow.
TEST(NumberText, ParsesFloatingPointInTheInvariantCulture) {
    struct Case {
        const char* text;
        double want;
    };
    const Case cases[] = {
        {"0.1", 0.1},
        {" -1.5e3 ", -1500.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"+2E-2", 0.02},
        {"1e-400", 0.0},
        {"0.0e999", 0.0},
        {"0.10000000000000001", 0.1},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ParseDouble(c.text), c.want) << c.text;
    }
    EXPECT_TRUE(std::isnan(NumberText::ParseDouble("NaN")));
    // The second argument allows grouping commas; without it 1,234.5 is refused below, and even
    // with it a comma can't come first.
    EXPECT_EQ(NumberText::ParseDouble("1,234,567.5", true), 1234567.5);
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(NumberText::ParseFloat("3.4028235E+38"), std::numeric_limits<float>::max());

    for (const char* bad :
         {"", "abc", "1e", "1e+", "0x10", "1 2", "1,5", "--1", ".", "1.2.3", "inf", "1,234.5"}) {
        EXPECT_THROW(NumberText::ParseDouble(bad), FormatException) << "'" << bad << "'";
    }
    EXPECT_THROW(NumberText::ParseDouble(",5", true), FormatException);
    EXPECT_THROW(NumberText::ParseDouble("1e400"), OverflowException);
    EXPECT_THROW(NumberText::ParseDouble("-1e400"), OverflowException);
    // This fits a double but exceeds the largest float, about 3.4028235e38, so the limit is that
    // of the target type.
    EXPECT_THROW(NumberText::ParseFloat("3.5e38"), OverflowException);
    EXPECT_FALSE(NumberText::TryParseDouble("1e400").has_value());
}

TEST(NumberText, GeneralTextReadsBackToTheSameValue) {
    for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e-300, 123456.789e200, 5e-324, 1.7976931348623157e308}) {
        EXPECT_EQ(NumberText::ParseDouble(NumberText::FormatDouble(v)), v);
        EXPECT_EQ(NumberText::ParseDouble(NumberText::FormatDouble(v, "G17")), v);
    }
    for (float v : {0.1f, 1.0f / 3.0f, 3.14159274f, 1e-30f}) {
        // R is needed here: the seven-digit default would write 3.14159274f as 3.141593, which
        // reads back as another float.
        EXPECT_EQ(NumberText::ParseFloat(NumberText::FormatFloat(v, "R")), v);
    }
}

TEST(Rounding, HalvesGoToEven) {
    struct Case {
        double value;
        double want;
    };
    // 0.5 and 2.5 go down, 1.5 and 3.5 go up, each to the even neighbour. 1e300 is already whole
    // and far outside the built-in integer types, so it must come back unchanged.
    const Case cases[] = {{0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},       {3.5, 4.0}, {-0.5, -0.0},
                          {-1.5, -2.0}, {-2.5, -2.0}, {2.4999999, 2.0}, {2.6, 3.0}, {1e300, 1e300}};
    for (const auto& c : cases) {
        EXPECT_EQ(Rounding::HalfToEven(c.value), c.want) << c.value;
    }
    EXPECT_EQ(Rounding::RoundToInt(2.5f), 2);
    EXPECT_EQ(Rounding::RoundToInt(-3.5f), -4);
    // A value outside the int range gives the smallest int instead of an exception.
    EXPECT_EQ(Rounding::RoundToInt(1e20f), std::numeric_limits<int>::min());
    // 0.0125 s is 12.5 ms, halfway, and goes to the even 12; 0.0135 s is 13.5 ms and goes to 14.
    EXPECT_EQ(Rounding::SecondsToMilliseconds(0.0125), 12);
    EXPECT_EQ(Rounding::SecondsToMilliseconds(0.0135), 14);
    EXPECT_EQ(Rounding::SecondsToMilliseconds(1.0025), 1002);
    EXPECT_EQ(Rounding::SecondsToMilliseconds(-0.0025), -2);
}

TEST(Rounding, DecimalFixedRoundsTheDecimalDigits) {
    using M = Rounding::Midpoint;
    struct Case {
        double value;
        int decimals;
        M midpoint;
        const char* want;
    };
    // With two decimals 4.985 is 498.5 hundredths: ToEven picks 498, AwayFromZero 499. A carry can
    // lengthen the number, as 9.995 is 999.5 and then 1000 hundredths, written 10.00. Trailing
    // zeros are kept, and -0.004 loses its sign.
    const Case cases[] = {
        // The binary values lie just below 4.995 and 2.675; a decimal sees the midpoint.
        {4.995, 2, M::ToEven, "5.00"},
        {4.985, 2, M::ToEven, "4.98"},
        {4.985, 2, M::AwayFromZero, "4.99"},
        {2.675, 2, M::ToEven, "2.68"},
        {1.005, 2, M::ToEven, "1.00"},
        {0.125, 2, M::ToEven, "0.12"},
        {-4.995, 2, M::ToEven, "-5.00"},
        {9.995, 2, M::ToEven, "10.00"},
        {0.004, 2, M::ToEven, "0.00"},
        {0.006, 2, M::ToEven, "0.01"},
        {-0.004, 2, M::ToEven, "0.00"},
        {0.0, 2, M::ToEven, "0.00"},
        {1234567.891, 2, M::ToEven, "1234567.89"},
        {2.5, 0, M::ToEven, "2"},
        {3.5, 0, M::ToEven, "4"},
        {0.99, 1, M::ToEven, "1.0"},
        {7.0, 3, M::ToEven, "7.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rounding::DecimalFixed(c.value, c.decimals, c.midpoint), c.want) << c.value;
    }
    EXPECT_THROW(Rounding::DecimalFixed(std::nan(""), 2), OverflowException);
}

}  // namespace
}  // namespace engine

#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Rounding the game relies on for timing and money. Binary doubles cannot hold most decimal
// fractions, so money is rounded on its decimal digits (as a decimal type would), never on the
// binary value.
class Rounding {
public:
    enum class Midpoint { ToEven, AwayFromZero };

    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static double HalfToEven(double value);
    // Nearest int, halves to even; outside the int range gives the int minimum, as the engine does.
    static int RoundToInt(float value);
    // Seconds to whole milliseconds, halves to even (0.0125 s -> 12 ms).
    static std::int64_t SecondsToMilliseconds(double seconds);

    // `value` taken as a decimal of 15 significant digits (what a decimal conversion of a double
    // keeps), rounded to `decimals` places and written in the invariant culture with exactly that
    // many places: 4.995 -> "5.00", 4.985 -> "4.98" to even.
    static std::string DecimalFixed(double value, int decimals, Midpoint midpoint = Midpoint::ToEven);
};

}  // namespace engine

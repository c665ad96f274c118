#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace engine {

// A version number of two to four dot-separated parts (major.minor[.build[.revision]]), as stored
// in settings and reported by stores. Missing parts are -1 and compare below any present one.
struct Version {
    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;

    // Raises ArgumentException for fewer than two or more than four parts, FormatException for a
    // part that is not a number, OverflowException past the 32-bit range and
    // ArgumentOutOfRangeException for a negative part.
    static Version Parse(std::string_view text);

    std::string ToString() const;
    auto operator<=>(const Version&) const = default;
};

}  // namespace engine

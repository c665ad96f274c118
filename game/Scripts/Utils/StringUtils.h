#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// Text helpers of the game's labels; the daily-reward cards write their day with ToOrdinalFormat.
class StringUtils {
public:
    // "1st", "2nd", "3rd", "4th", "11th", "21st", "112th"; 0 and negative numbers as plain digits.
    static std::string ToOrdinalFormat(std::int32_t num);
};

}  // namespace Utils

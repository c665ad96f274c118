#include "game/Scripts/Utils/StringUtils.h"

namespace Utils {

std::string StringUtils::ToOrdinalFormat(std::int32_t num) {
    std::string text = std::to_string(num);
    if (num <= 0) {
        return text;
    }
    switch (num % 100) {
        case 11:
        case 12:
        case 13:
            return text + "th";
        default:
            break;
    }
    switch (num % 10) {
        case 1:
            return text + "st";
        case 2:
            return text + "nd";
        case 3:
            return text + "rd";
        default:
            return text + "th";
    }
}

}  // namespace Utils

/*
 * Keeps the single generator behind the random picks and makes the try-counting draw from it.
 */
#include "game/Scripts/Utils/Common/Utils/RndUtils.h"

#include "engine/base/Exceptions.h"

namespace Utils::Common::Utils {

std::mt19937& RndUtils::Rnd() {
    static std::mt19937 rnd{std::random_device{}()};
    return rnd;
}

bool RndUtils::Luck(std::int64_t currentTry, std::int64_t guaranteedTry) {
    const auto g = static_cast<std::int32_t>(guaranteedTry);
    if (g < 1) {
        throw engine::ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    }
    const std::int64_t remainder = currentTry % guaranteedTry;
    // From 1 up to, not including, g; with g = 1 the draw is 1.
    int draw = 1;
    if (g > 1) {
        std::uniform_int_distribution<int> range(1, g - 1);
        draw = range(Rnd());
    }
    // With g = 5 and try 3 the draw is 1 to 4 and must reach 2, a chance of 3/4; try 5 has
    // remainder 0 and would need 5, so it fails.
    return draw >= g - remainder;
}

}  // namespace Utils::Common::Utils

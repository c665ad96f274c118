#pragma once

#include <cstdint>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

namespace Utils::Common::Utils {

// The try-counting chance: with r = currentTry mod guaranteedTry, a try succeeds with chance
// r / (guaranteedTry - 1), so the chance grows with every try until the try with r = g - 1 always
// succeeds, and the count starts over. A negative try never succeeds.
class LuckRoll {
public:
    static bool Luck(std::int64_t currentTry, std::int64_t guaranteedTry) {
        const auto g = static_cast<std::int32_t>(guaranteedTry);
        if (g < 1) {
            throw engine::ArgumentOutOfRangeException("minValue",
                                                      "'minValue' cannot be greater than maxValue.");
        }
        const std::int64_t remainder = currentTry % guaranteedTry;
        const int draw = g == 1 ? 1 : engine::Random::Range(1, g);
        return draw >= g - remainder;
    }
};

}  // namespace Utils::Common::Utils

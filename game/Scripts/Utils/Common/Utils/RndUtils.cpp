#include "game/Scripts/Utils/Common/Utils/RndUtils.h"

namespace Utils::Common::Utils {

std::mt19937& RndUtils::Rnd() {
    static std::mt19937 rnd{std::random_device{}()};
    return rnd;
}

}  // namespace Utils::Common::Utils

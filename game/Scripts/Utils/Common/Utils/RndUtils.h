#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace Utils::Common::Utils {

// Random elements from a generator of its own, apart from the engine's global one (so reseeding that
// one does not change these picks). Main thread only.
class RndUtils {
public:
    // The default of T for an empty collection, the only element without a draw, else a uniform pick.
    template <class T>
    static T RandomVal(std::span<const T> args) {
        if (args.empty()) {
            return T{};
        }
        if (args.size() == 1) {
            return args[0];
        }
        std::uniform_int_distribution<std::size_t> index(0, args.size() - 1);
        return args[index(Rnd())];
    }

    template <class T>
    static T RandomVal(const std::vector<T>& args) {
        return RandomVal(std::span<const T>(args));
    }

    // The try-counting chance: with r = currentTry mod guaranteedTry, a try succeeds with chance
    // r / (guaranteedTry - 1), so the chance grows with every try until the try with r = g - 1 always
    // succeeds, and the count starts over. A negative try never succeeds. Draws from `rnd`, never
    // from the engine's global generator. A guaranteed try below 1 raises ArgumentOutOfRangeException.
    static bool Luck(std::int64_t currentTry, std::int64_t guaranteedTry);

private:
    // `rnd`: made on first use, seeded from the system's entropy source; shared by every operation.
    static std::mt19937& Rnd();
};

}  // namespace Utils::Common::Utils

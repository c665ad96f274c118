#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace TobbleTestSupport {

// Seeded damage to a text for parser tests: each Mutate applies one random change (a flipped bit,
// a cut, a deleted or repeated span, a byte or token put in, a JSON value of one kind swapped for
// another, a deep nesting, a long or invalid UTF-8 string, a byte-order mark). The same seed gives
// the same sequence on every build.
class TextMutator {
public:
    explicit TextMutator(std::uint64_t seed) : random(seed) {}

    std::string Mutate(const std::string& text);
    // Every prefix of the text, for truncation at every length.
    static std::string Truncate(const std::string& text, std::size_t length) {
        return text.substr(0, length);
    }

private:
    std::size_t Below(std::size_t bound) {
        return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound);
    }

    std::mt19937_64 random;
};

}  // namespace TobbleTestSupport

#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace engine::testing {

// Runs a writer in a child process and kills it with SIGKILL at a random moment, over and over.
// Each child calls `write(generation)` for rising generations and, after each one returns (the write
// is durable by then), reports the generation to the parent. After the kill the parent checks what
// is on disk: a whole generation no older than the last one reported (`durable`, 0 when none ever
// was) and no newer than the one that may have been in flight (`newest`). Rounds default to 30; the
// environment variable TOBBLE_KILL_ROUNDS overrides them (the soak script runs 1,000) and TOBBLE_KILL_SEED
// replays a run.
class KillHarness {
public:
    using Writer = std::function<void(std::int64_t generation)>;
    using Check = std::function<void(std::int64_t durable, std::int64_t newest)>;

    KillHarness();

    int Rounds() const { return _rounds; }
    std::uint64_t Seed() const { return _seed; }
    // Kills a child `Rounds()` times; stops at the first round whose check records a failure.
    void Run(const Writer& write, const Check& check);

    // The content of a generation: its number at both ends around a body whose length and letters
    // depend on the number, so that a torn or mixed file never passes as a generation.
    static std::string Payload(std::int64_t generation);
    // The generation whose payload `text` is exactly, or -1.
    static std::int64_t GenerationOf(std::string_view text);

private:
    int _rounds = 30;
    std::uint64_t _seed = 0;
    std::mt19937_64 _random;
};

}  // namespace engine::testing

// Steps the arena (walls, a twelve-part ragdoll, N items) 600 times through the engine's physics
// layer and as raw Box2D calls, five times each, and prints the median cost of a step for both.
// Without options it measures 50, 200 and 500 items, awake and asleep, and prints the six ratios
// against their goals at the end; the options measure one case. `--smoke` runs one short
// repetition of one case (50 items unless given) and judges nothing.
//   physics_vs_box2d [--items N] [--asleep] [--smoke]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "bench/physics_vs_box2d/Arena.h"

namespace {

int Steps = 600;
int Repetitions = 5;
constexpr int MaxSettleSteps = 20000;

struct Options {
    int items = -1;  // -1: every case
    bool asleep = false;
    bool smoke = false;
};

// The cost the engine may add to raw Box2D, as the ratio of the median step times.
constexpr double AwakeGoal = 1.10;
constexpr double AsleepGoal = 1.25;

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--items") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long items = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || items < 0 || items > 100000) {
                return false;
            }
            options.items = static_cast<int>(items);
        } else if (std::strcmp(argv[i], "--asleep") == 0) {
            options.asleep = true;
        } else if (std::strcmp(argv[i], "--smoke") == 0) {
            options.smoke = true;
        } else {
            return false;
        }
    }
    return true;
}

// Microseconds per step over steps 2..600 (the first step pays for the first contacts and caches).
double lastPoseSum = 0.0;

// The measured steps, kept out of line so that an instruction profile can be limited to them
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedSteps*').
[[gnu::noinline]] void TimedSteps(bench::Arena& arena) {
    for (int step = 1; step < Steps; ++step) {
        arena.Step();
    }
}

double TimeOnce(const std::function<std::unique_ptr<bench::Arena>()>& make, bool asleep, int& settleSteps) {
    std::unique_ptr<bench::Arena> arena = make();
    settleSteps = 0;
    if (asleep) {
        while (!arena->AllAsleep() && settleSteps < MaxSettleSteps) {
            arena->Step();
            ++settleSteps;
        }
    }
    arena->Step();
    const auto start = std::chrono::steady_clock::now();
    TimedSteps(*arena);
    const auto stop = std::chrono::steady_clock::now();
    // The two worlds must end in the same state for the comparison to mean anything.
    double poseSum = 0.0;
    for (const b2Body* body = arena->Box2DWorld().GetBodyList(); body != nullptr; body = body->GetNext()) {
        poseSum += body->GetPosition().x + 2.0 * body->GetPosition().y + 3.0 * body->GetAngle();
    }
    lastPoseSum = poseSum;
    return std::chrono::duration<double, std::micro>(stop - start).count() / (Steps - 1);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Result {
    int items;
    bool asleep;
    double engineUs;
    double rawUs;
    double Ratio() const { return rawUs > 0.0 ? engineUs / rawUs : 0.0; }
};

Result Measure(int items, bool asleep) {
    const bench::ArenaScene scene = bench::ArenaScene::Make(items);
    std::vector<double> engineTimes;
    std::vector<double> rawTimes;
    std::printf("items %d, %s\n", items, asleep ? "asleep" : "awake");
    for (int rep = 0; rep < Repetitions; ++rep) {
        int engineSettle = 0;
        int rawSettle = 0;
        double engineSum = 0.0;
        double rawSum = 0.0;
        // Alternate which side runs first, so neither always meets a warm (or cold) machine.
        auto runEngine = [&] {
            engineTimes.push_back(
                TimeOnce([&] { return bench::MakeEngineArena(scene); }, asleep, engineSettle));
            engineSum = lastPoseSum;
        };
        auto runRaw = [&] {
            rawTimes.push_back(TimeOnce([&] { return bench::MakeRawArena(scene); }, asleep, rawSettle));
            rawSum = lastPoseSum;
        };
        if (rep % 2 == 0) {
            runEngine();
            runRaw();
        } else {
            runRaw();
            runEngine();
        }
        std::printf(
            "  repetition %d: engine %.2f us (settled in %d steps), raw %.2f us (settled in %d steps), %s\n",
            rep + 1, engineTimes.back(), engineSettle, rawTimes.back(), rawSettle,
            engineSum == rawSum ? "same final poses" : "final poses differ");
    }
    const Result result{items, asleep, Median(engineTimes), Median(rawTimes)};
    std::printf("  engine_us_per_step %.3f, raw_us_per_step %.3f, ratio %.3f\n", result.engineUs,
                result.rawUs, result.Ratio());
    std::fflush(stdout);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: physics_vs_box2d [--items N] [--asleep] [--smoke]\n");
        return 2;
    }
    if (options.smoke) {
        Steps = 60;
        Repetitions = 1;
        if (options.items < 0) {
            options.items = 50;
        }
    }
    std::vector<Result> results;
    if (options.items >= 0) {
        results.push_back(Measure(options.items, options.asleep));
    } else {
        for (int items : {50, 200, 500}) {
            for (bool asleep : {false, true}) {
                results.push_back(Measure(items, asleep));
            }
        }
    }
    if (options.smoke) {
        std::printf("smoke run: nothing judged\n");
        return 0;
    }
    std::printf("\nitems  state   engine_us  raw_us     ratio  goal\n");
    for (const Result& result : results) {
        const double goal = result.asleep ? AsleepGoal : AwakeGoal;
        std::printf("%-6d %-7s %-10.3f %-10.3f %-6.3f <=%.2f %s\n", result.items,
                    result.asleep ? "asleep" : "awake", result.engineUs, result.rawUs, result.Ratio(), goal,
                    result.Ratio() <= goal ? "met" : "missed");
    }
    return 0;
}

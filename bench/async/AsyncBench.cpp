// Fixed scenes, run headless, each 10,000 items against the same frame with nothing in it:
//  - value tweens (a float through a getter and a setter), looping for ever;
//  - transform tweens (local moves of 10,000 objects), looping for ever;
//  - pending delays (awaited by 10,000 task coroutines, none due);
//  - delays that all come due in the measured frame (the awaiting coroutines resume and end);
//  - routines waiting for seconds on one host (none due).
// Prints the median frame with the items minus the median empty frame, per item, in nanoseconds,
// and the median empty frame itself. `--smoke` measures a few frames of each (nothing is judged).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bench/support/Smoke.h"
#include "engine/async/Routines.h"
#include "engine/async/Tasks.h"
#include "engine/async/Tweens.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

constexpr int ItemCount = 10000;
int Repetitions = 201;
constexpr double FrameDelta = 1.0 / 60.0;

class Host : public ComponentT<Host> {};

double Median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Median wall time of one frame, after `prepare` (untimed) before each frame.
double MedianFrame(const std::function<void()>& prepare = nullptr) {
    std::vector<double> samples;
    samples.reserve(Repetitions);
    for (int i = 0; i < Repetitions; ++i) {
        if (prepare) {
            prepare();
        }
        const auto start = std::chrono::steady_clock::now();
        FrameDriver::RunFrame(FrameDelta);
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
    return Median(std::move(samples));
}

// The bench's engine; each measurement gets a fresh one.
std::optional<Engine>& BenchEngine() {
    static std::optional<Engine> engine;
    return engine;
}

void Fresh() {
    BenchEngine().reset();
    BenchEngine().emplace();
    Time::UseManualRealtime(true);
    SceneManager::CreateScene("Bench");
    FrameDriver::RunFrames(3, FrameDelta);
}

void Report(const char* what, double withItems, double empty) {
    // Differences within the timer noise can come out a hair below zero.
    std::printf("%-44s %8.1f ns/item\n", what, std::max(0.0, (withItems - empty) / ItemCount));
}

Task<> AwaitDelay(int milliseconds) {
    co_await Tasks::Delay(milliseconds);
}

Routine WaitLong() {
    for (;;) {
        co_await WaitForSeconds(1.0e6f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = bench::SmokeRun(argc, argv, "bench_async");
    if (smoke) {
        Repetitions = 3;
    }
    Fresh();
    const double empty = MedianFrame();
    std::printf("empty frame                                  %8.0f ns\n", empty);

    {
        Fresh();
        std::vector<float> values(ItemCount, 0.0f);
        for (int i = 0; i < ItemCount; ++i) {
            float* v = &values[static_cast<std::size_t>(i)];
            Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 2.0f)
                ->SetLoops(-1, LoopType::Yoyo);
        }
        FrameDriver::RunFrame(FrameDelta);
        Report("10,000 value tweens", MedianFrame(), empty);
    }
    {
        Fresh();
        for (int i = 0; i < ItemCount; ++i) {
            Transform* t = &GameObject::Create("moved")->GetTransform();
            Tweens::LocalMove(t, Vector3(1.0f, 2.0f, 0.0f), 2.0f)->SetLoops(-1, LoopType::Yoyo);
        }
        FrameDriver::RunFrame(FrameDelta);
        const double withTweens = MedianFrame();
        Tweens::KillAll();
        // The same objects without tweens, so only the tween work is counted.
        Report("10,000 transform tweens", withTweens, MedianFrame());
    }
    {
        Fresh();
        std::vector<Task<>> tasks;
        tasks.reserve(ItemCount);
        for (int i = 0; i < ItemCount; ++i) {
            tasks.push_back(AwaitDelay(1000000000));
        }
        FrameDriver::RunFrame(FrameDelta);
        Report("10,000 pending delays", MedianFrame(), empty);
        // They stay pending: the process ends here without resuming them.
        tasks.clear();
    }
    {
        Fresh();
        std::vector<Task<>> tasks;
        tasks.reserve(ItemCount);
        // Made between frames, so every one of them is due in the measured frame.
        const double due = MedianFrame([&] {
            tasks.clear();
            for (int i = 0; i < ItemCount; ++i) {
                tasks.push_back(AwaitDelay(0));
            }
        });
        Report("10,000 delays coming due (resume + end)", due, empty);
    }
    {
        Fresh();
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        for (int i = 0; i < ItemCount; ++i) {
            Routines::Start(host, WaitLong());
        }
        FrameDriver::RunFrame(FrameDelta);
        Report("10,000 routines waiting for seconds", MedianFrame(), empty);
    }
    BenchEngine().reset();
    return 0;
}

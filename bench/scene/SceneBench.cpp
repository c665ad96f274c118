// Fixed scene: 10,000 behaviours with an empty Update on 10,000 objects, run headless.
// Prints the cost of
//  - a frame of the frame driver and the Update dispatch alone, against a plain loop of virtual calls
//    over the same objects (about 1.0-1.1x on an idle host; the limit is 2x, see docs/scene.md);
//  - a Ref<T> liveness test against one load and one compare through a raw pointer (reading a flag of
//    the object) over the same objects.
// Each repetition times the loops it compares back to back and keeps their ratio, so load that comes
// and goes on a shared machine slows both sides of one ratio alike; the ratios printed are medians of
// those per-repetition ratios, with their 10th and 90th percentiles as the spread.
// Exits non-zero when the median frame ratio exceeds the limit. `--smoke` runs a few short
// repetitions and judges nothing (the test run's check that the benchmark still works).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/scene/EmptyBehaviour.h"
#include "bench/support/Smoke.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

using engine::Behaviour;
using engine::Ref;

constexpr int ObjectCount = 10000;
// On a shared host the same code measures anywhere from 1.0 to about 1.85 (docs/scene.md, Benchmark);
// the limit sits above that spread so that it fails on the code, not on the neighbours.
constexpr double Limit = 2.0;

template <class T>
void KeepAlive(T const& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

template <class F>
double Nanoseconds(F&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count();
}

// The value at fraction q (0..1) of the samples.
double Quantile(std::vector<double> samples, double q) {
    const auto at =
        samples.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

struct Samples {
    std::vector<double> values;
    double Median() const { return Quantile(values, 0.5); }
    double Low() const { return Quantile(values, 0.1); }
    double High() const { return Quantile(values, 0.9); }
};

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = bench::SmokeRun(argc, argv, "bench_scene");
    const int WarmUps = smoke ? 2 : 100;
    const int Repetitions = smoke ? 5 : 1001;
    engine::Engine engine;
    engine::Time::UseManualRealtime(true);
    engine::SceneManager::CreateScene("Bench");
    std::vector<Behaviour*> behaviours;
    std::vector<Ref<Behaviour>> handles;
    behaviours.reserve(ObjectCount);
    handles.reserve(ObjectCount);
    for (int i = 0; i < ObjectCount; ++i) {
        Behaviour* empty = bench::AddEmptyBehaviour();
        behaviours.push_back(empty);
        handles.emplace_back(empty);
    }
    engine::FrameDriver::RunFrames(3, 0.02);  // start everything, warm up

    std::vector<Behaviour*> raw(handles.size());
    for (std::size_t i = 0; i < handles.size(); ++i) {
        raw[i] = handles[i].Get();
    }
    const auto plainLoop = [&] {
        for (Behaviour* behaviour : behaviours) {
            behaviour->Update();
        }
    };
    const auto dispatchLoop = [] { engine::World::Get().RunUpdate(); };
    const auto frameLoop = [] { engine::FrameDriver::RunFrame(0.02); };
    const auto pointerLoop = [&] {
        int live = 0;
        for (Behaviour* pointer : raw) {
            live += pointer->IsActiveAndEnabled() ? 1 : 0;
        }
        KeepAlive(live);
    };
    const auto handleLoop = [&] {
        int live = 0;
        for (const Ref<Behaviour>& handle : handles) {
            live += handle ? 1 : 0;
        }
        KeepAlive(live);
    };

    Samples plain, dispatchTimes, frameTimes, dispatchRatio, frameRatio, pointerTests, handleRatio;
    for (int i = -WarmUps; i < Repetitions; ++i) {
        const double plainNs = Nanoseconds(plainLoop);
        const double dispatchNs = Nanoseconds(dispatchLoop);
        const double frameNs = Nanoseconds(frameLoop);
        const double pointerNs = Nanoseconds(pointerLoop);
        const double handleNs = Nanoseconds(handleLoop);
        if (i < 0) {
            continue;
        }
        plain.values.push_back(plainNs);
        dispatchTimes.values.push_back(dispatchNs);
        frameTimes.values.push_back(frameNs);
        dispatchRatio.values.push_back(dispatchNs / plainNs);
        frameRatio.values.push_back(frameNs / plainNs);
        pointerTests.values.push_back(pointerNs);
        handleRatio.values.push_back(handleNs / pointerNs);
    }

    const double plainNs = plain.Median();
    const double frame = frameRatio.Median();
    std::printf("behaviours: %d, medians of %d repetitions (10th-90th percentile)\n", ObjectCount,
                Repetitions);
    std::printf("plain virtual loop      %10.0f ns  (%.2f ns per call)\n", plainNs, plainNs / ObjectCount);
    std::printf("Update dispatch         %10.0f ns  ratio %.2f (%.2f-%.2f)\n", dispatchTimes.Median(),
                dispatchRatio.Median(), dispatchRatio.Low(), dispatchRatio.High());
    std::printf("whole frame             %10.0f ns  ratio %.2f (%.2f-%.2f, limit %.2f)\n",
                frameTimes.Median(), frame, frameRatio.Low(), frameRatio.High(), Limit);
    std::printf("load+compare via ptr    %10.2f ns per test\n", pointerTests.Median() / ObjectCount);
    std::printf("Ref liveness test       ratio %.2f (%.2f-%.2f)\n", handleRatio.Median(), handleRatio.Low(),
                handleRatio.High());
    if (smoke) {
        std::printf("smoke run: nothing judged\n");
        return 0;
    }
    if (frame > Limit) {
        std::printf("FAIL: a frame of empty behaviours costs more than %.1fx a plain loop\n", Limit);
        return 1;
    }
    std::printf("OK\n");
    return 0;
}

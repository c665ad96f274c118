// Fixed scene: 10,000 behaviours with an empty Update on 10,000 objects, run headless.
// Prints the median cost of
//  - a frame of the frame driver and the Update dispatch alone, against a plain loop of virtual calls
//    over the same objects (must stay within 1.5x);
//  - a Ref<T> liveness test against one load and one compare through a raw pointer (reading a flag of
//    the object) over the same objects.
// Exits non-zero when the frame ratio exceeds the limit.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/scene/EmptyBehaviour.h"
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
constexpr int Repetitions = 301;
constexpr double Limit = 1.5;

template <class T>
void KeepAlive(T const& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

template <class F>
double MedianNanoseconds(F&& body) {
    std::vector<double> samples;
    samples.reserve(Repetitions);
    for (int i = 0; i < Repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + Repetitions / 2, samples.end());
    return samples[Repetitions / 2];
}

}  // namespace

int main() {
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

    const double plain = MedianNanoseconds([&] {
        for (Behaviour* behaviour : behaviours) {
            behaviour->Update();
        }
    });
    const double dispatch = MedianNanoseconds([] { engine::World::Get().RunUpdate(); });
    const double frame = MedianNanoseconds([] { engine::FrameDriver::RunFrame(0.02); });

    std::vector<Behaviour*> raw(handles.size());
    for (std::size_t i = 0; i < handles.size(); ++i) {
        raw[i] = handles[i].Get();
    }
    const double pointerTests = MedianNanoseconds([&] {
        int live = 0;
        for (Behaviour* pointer : raw) {
            live += pointer->IsActiveAndEnabled() ? 1 : 0;
        }
        KeepAlive(live);
    });
    const double handleTests = MedianNanoseconds([&] {
        int live = 0;
        for (const Ref<Behaviour>& handle : handles) {
            live += handle ? 1 : 0;
        }
        KeepAlive(live);
    });

    const double frameRatio = frame / plain;
    std::printf("behaviours: %d, median of %d runs\n", ObjectCount, Repetitions);
    std::printf("plain virtual loop      %10.0f ns  (%.2f ns per call)\n", plain, plain / ObjectCount);
    std::printf("Update dispatch         %10.0f ns  ratio %.2f\n", dispatch, dispatch / plain);
    std::printf("whole frame             %10.0f ns  ratio %.2f (limit %.2f)\n", frame, frameRatio, Limit);
    std::printf("load+compare via ptr    %10.2f ns per test\n", pointerTests / ObjectCount);
    std::printf("Ref liveness test       %10.2f ns per test  ratio %.2f\n", handleTests / ObjectCount,
                handleTests / pointerTests);
    if (frameRatio > Limit) {
        std::printf("FAIL: a frame of empty behaviours costs more than %.1fx a plain loop\n", Limit);
        return 1;
    }
    std::printf("OK\n");
    return 0;
}

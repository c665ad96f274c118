#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/FrameDriver.h"

namespace tobble::testing {

// Runs frames on the wall clock: each frame's delta is the wall time since the last one (the
// manual real time of the headless scene then follows the wall clock), until a condition holds or
// a deadline passes. Records the longest frame, so a test can tell that nothing held the frame.
class FramePump {
public:
    using Clock = std::chrono::steady_clock;

    // True when the condition held before the deadline.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline,
                  std::chrono::milliseconds pause = std::chrono::milliseconds(2)) {
        const auto end = Clock::now() + deadline;
        auto last = Clock::now();
        while (!done()) {
            if (Clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(pause);
            const auto start = Clock::now();
            engine::FrameDriver::RunFrame(std::chrono::duration<double>(start - last).count());
            const auto finished = Clock::now();
            longest =
                std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(finished - start));
            last = start;
            ++frames;
        }
        return true;
    }
    // Runs frames for a while whatever happens.
    void RunFor(std::chrono::milliseconds span) {
        RunUntil([] { return false; }, span);
    }

    std::chrono::microseconds longest{0};
    long frames = 0;
};

}  // namespace tobble::testing

#pragma once

#include <cstddef>
#include <functional>

#include "engine/async/LoopTiming.h"

namespace engine {

// The registry of polled steps: a step runs once per pass of its timing, in registration order,
// until it answers false. Completion sources that poll something (a director, a request) register
// here. A step added during a pass first runs at the next pass; Add may be called from any thread.
// A step that throws is logged and dropped.
class LoopSteps {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    using Step = std::function<bool()>;

    static void Add(LoopTiming timing, Step step);
    // Steps registered at the timing, including those added since its last pass.
    static std::size_t Count(LoopTiming timing);

    // One pass of the timing (called by the frame hooks).
    static void Run(LoopTiming timing);
    // Drops every step (tests).
    static void Clear();
};

}  // namespace engine

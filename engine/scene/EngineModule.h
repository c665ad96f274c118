#pragma once

#include <memory>

#include "engine/base/Assert.h"

namespace engine {

// The state of one engine module (time, the frame hooks, the world, ...), owned by engine::Engine
// as a member. Constructing it makes its state the current one, which the module's static facade
// (Time::DeltaTime(), FrameHooks::Add, ...) reaches; destroying it destroys the state (still current
// while its destructor runs, so teardown can call back into the module) and makes the state that
// was current before current again, so engines can also nest (a test's engine over a binary's).
// The state type may be incomplete here: its module defines the constructor and destructor with
// ENGINE_DEFINE_MODULE(State) (EngineModuleImpl.h) after the state's definition.
template <class State>
class EngineModule {
public:
    EngineModule();
    ~EngineModule();
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;

    State& Get() noexcept { return *_state; }

    static State* Current() noexcept { return current; }
    static State& Require() noexcept {
        ENGINE_ASSERT(current != nullptr, "no engine::Engine exists: make one before using the engine");
        return *current;
    }

private:
    std::unique_ptr<State> _state;
    State* _previous = nullptr;
    static inline State* current = nullptr;
};

}  // namespace engine

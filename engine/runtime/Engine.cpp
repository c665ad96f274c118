#include "engine/runtime/Engine.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/async/detail/AsyncRuntime.h"
#include "engine/runtime/EngineRuntime.h"

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options) : _previous(current), _validate(options.validate) {
    current = this;
    // Every module's frame work, in slot order of need: the scene's own dispatch (order 0 of its
    // slots), the async layer (routines, delays, steps, the post queue, tweens), the animation
    // runtimes, then input, resource loading and audio. Render and UI join at their first component
    // (a headless run without either pays nothing for them); each is installed once per engine.
    FrameDriver::InstallBuiltIns();
    detail::AsyncRuntime::EnsureInstalled();
    AnimationPhase::Install();
    EngineRuntime::Install();
    if (_validate) {
        _validateStep = FrameHooks::Add(FramePhase::PhysicsStep, 1000, "Engine.Validate",
                                        [] { PhysicsWorld2D::Get().Validate(); });
        _validateDestruction = FrameHooks::Add(FramePhase::Destruction, 1000, "Engine.Validate", [] {
            World::Get().Validate();
            PhysicsWorld2D::Get().Validate();
        });
    }
}

Engine::~Engine() {
    World::Get().TearDown();
    if (_validate) {
        World::Get().Validate();
        PhysicsWorld2D::Get().Validate();
    }
    // Calls posted for this engine's objects must not run in a later one.
    MainThreadQueue::Clear();
    Application::ClearEvents();
    current = _previous;
}

Engine* Engine::Current() noexcept {
    return current;
}

}  // namespace engine

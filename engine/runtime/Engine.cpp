#include "engine/runtime/Engine.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/async/detail/AsyncRuntime.h"
#include "engine/platform/system/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RotationConstraint.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options) : _previous(current), _validate(options.validate) {
    current = this;
    // Every module's frame work, in slot order of need: the scene's own dispatch (order 0 of its
    // slots), the async layer (routines, delays, steps, the post queue, tweens), the animation
    // runtimes, then input, resource loading and audio, rotation constraints, render and UI. This
    // is the one way modules join the frame; each is installed once per engine.
    FrameDriver::InstallBuiltIns();
    detail::AsyncRuntime::EnsureInstalled();
    AnimationPhase::Install();
    EngineRuntime::Install();
    RotationConstraint::Install();
    RenderSystem::EnsureInstalled();
    UiSystem::EnsureInstalled();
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
    // Templates are built into this engine's world: the resource cache (process-wide) must not hand
    // their roots to a later engine.
    Resources::UnloadType<GameObject>();
    if (_validate) {
        World::Get().Validate();
        PhysicsWorld2D::Get().Validate();
    }
    // Calls posted for this engine's objects must not run in a later one.
    MainThreadQueue::Clear();
    Application::ClearEvents();
    Device::Reset();
    current = _previous;
}

Engine* Engine::Current() noexcept {
    return current;
}

}  // namespace engine

#pragma once

#include "engine/anim/AnimationPhase.h"
#include "engine/async/LoopSteps.h"
#include "engine/async/Routines.h"
#include "engine/async/Tweens.h"
#include "engine/async/detail/DelayScheduler.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Application.h"
#include "engine/scene/EngineModule.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The one owner of the engine's state. Each module (the frame hooks, time, input, the world, the
// physics world, the async schedulers, render, UI, audio, scenes, templates) is a member, declared
// in the order the modules need each other, so construction brings them up in that order and
// destruction takes them down in reverse: the world goes first (its objects' teardown still reaches
// physics, render, UI, audio and the schedulers), the frame hooks last. The constructor then
// installs every module's frame work in one place. The static facades the game is written against
// (Time::DeltaTime(), Physics2D::Raycast, GameObject::Find, FrameDriver::RunFrame, ...) reach the
// current engine: the latest one alive. The executable makes one; each test fixture makes its own;
// an engine made while another lives stands in for it until it ends. The Ref<T> slot table stays
// process-wide, so a handle kept past its engine still tests false. Main thread only.
class Engine {
public:
#ifdef TOBBLE_VALIDATE
    static constexpr bool ValidateByDefault = true;
#else
    static constexpr bool ValidateByDefault = false;
#endif
    struct Options {
        // Checks the world's and the physics world's invariants (World::Validate,
        // PhysicsWorld2D::Validate) after each physics step, after each destruction slot and after
        // the engine's teardown. On by default where the build defines TOBBLE_VALIDATE (the asan
        // preset).
        bool validate = ValidateByDefault;
    };

    Engine();
    explicit Engine(const Options& options);
    // Destroys every object with its hooks (OnDisable, OnDestroy), then the modules in reverse.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine (nullptr when none lives).
    static Engine* Current() noexcept;

private:
    Engine* _previous = nullptr;
    bool _validate = false;
    EngineModule<FrameHooks::State> _frameHooks;
    EngineModule<FrameDriver::State> _frameDriver;
    EngineModule<Time::State> _time;
    EngineModule<Application::State> _application;
    EngineModule<Input::State> _input;
    EngineModule<Routines::State> _routines;
    EngineModule<detail::DelayScheduler::State> _delays;
    EngineModule<LoopSteps::State> _loopSteps;
    EngineModule<Tweens::State> _tweens;
    EngineModule<PhysicsWorld2D> _physics;
    EngineModule<Screen::State> _screen;
    EngineModule<SortingLayer::State> _sortingLayers;
    EngineModule<RenderSystem::State> _render;
    EngineModule<EventSystem::State> _eventSystems;
    EngineModule<DebugGui::State> _debugGui;
    EngineModule<UiSystem::State> _ui;
    EngineModule<AudioListener::State> _audioListener;
    EngineModule<AudioSystem::State> _audio;
    EngineModule<SceneManager::State> _sceneManager;
    EngineModule<Templates::State> _templates;
    EngineModule<World> _world;
    FrameHookToken _validateStep;
    FrameHookToken _validateDestruction;
};

}  // namespace engine

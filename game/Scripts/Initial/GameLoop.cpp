/*
 * Turns the engine's callbacks into the game's own passes. In each of the three step callbacks the
 * EngineLoopManager loop runs first and the Updater pass second, and in Update the timers come
 * before both. The set-up flag and the pause state are static and shared by all instances, while
 * the seconds counters belong to one instance.
 */
#include "game/Scripts/Initial/GameLoop.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Initial/AppStart.h"

namespace Initial {

using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::Timer;
using Common::UpdaterSystem::Updater;

void GameLoop::Awake() {
    // The flag is static, so a second GameLoop skips Init but still calls AppStart::Start. Init
    // comes first because Start may rely on the loops.
    if (!initialized) {
        Loops::Init();
        initialized = true;
    }
    AppStart::Start();
}

void GameLoop::FixedUpdate() {
    EngineLoopManager::Execute(Loops::FIXED_UPDATE);
    Updater::Instance().CustomFixedUpdate(engine::Time::DeltaTime());
}

void GameLoop::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    Timer::Process(Loops::TIMER, deltaTime);
    EngineLoopManager::Execute(Loops::UPDATE);
    Updater& updater = Updater::Instance();
    updater.CustomUpdate(deltaTime);
    scaledSeconds += deltaTime;
    const auto wholeSeconds = static_cast<std::int64_t>(std::floor(scaledSeconds));
    // Fires when the floor passes a new whole second: 0.9 + 0.2 gives 1.1, and 1 > 0. A long frame
    // from 1.9 to 3.2 makes one call, not two, since the reported value jumps straight to 3.
    if (wholeSeconds > reportedSeconds) {
        reportedSeconds = wholeSeconds;
        updater.CustomSecondUpdate();
    }
}

void GameLoop::LateUpdate() {
    EngineLoopManager::Execute(Loops::LATE_UPDATE);
    Updater::Instance().CustomLateUpdate(engine::Time::DeltaTime());
}

void GameLoop::OnApplicationPause(bool paused) {
    // Stored before the event goes out, so a listener that reads IsPaused sees the new state.
    IsPaused = paused;
    Basement::GEvent::Call(Common::Events::CommonEvents::gamePause, paused);
}

void GameLoop::OnApplicationFocus(bool focused) {
    Basement::GEvent::Call(Common::Events::CommonEvents::gameFocus, focused);
}

void GameLoop::OnApplicationQuit() {
    // Announced before Exit, so the event is raised ahead of the application's own shutdown.
    Basement::GEvent::Call(Common::Events::CommonEvents::gameExit);
    AppStart::Exit();
}

void GameLoop::ResetStatics() noexcept {
    initialized = false;
    IsPaused = false;
}

}  // namespace Initial

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Application,
                                           &Initial::GameLoop::ResetStatics);

}  // namespace

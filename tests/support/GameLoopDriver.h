#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"

namespace TobbleTestSupport {

// Runs the game's loops from the engine's frame, as the game's loop driver does: the UPDATE loop
// (after the timers) in the per-frame update, so what runs in it sees the frame's scaled delta.
// One definition for every fixture that drives the loops: two different classes of one name in one
// test executable are one class to the linker.
class GameLoopDriver final : public engine::ComponentT<GameLoopDriver> {
public:
    using Loops = Basement::ZuvekFramework::AppEngine::Loops;
    using Manager = Basement::ZuvekFramework::AppEngine::EngineLoopManager;

    void FixedUpdate() override { Manager::Execute(Loops::FIXED_UPDATE); }
    void Update() override {
        Basement::ZuvekFramework::AppEngine::Timer::Process(Loops::TIMER, engine::Time::DeltaTime());
        Manager::Execute(Loops::UPDATE);
    }
    void LateUpdate() override { Manager::Execute(Loops::LATE_UPDATE); }
};

}  // namespace TobbleTestSupport

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"

namespace TobbleTests {

// A headless loop driver over freshly made loops: Frame runs one frame the way the game's loop driver
// does (fixed step, timers with the frame's delta, update, late update). Every global the framework
// keeps is reset around each test.
class LoopTest : public ::testing::Test {
protected:
    using Loops = Basement::ZuvekFramework::AppEngine::Loops;
    using EngineLoopManager = Basement::ZuvekFramework::AppEngine::EngineLoopManager;
    using Timer = Basement::ZuvekFramework::AppEngine::Timer;
    using Sync = Basement::ZuvekFramework::AppEngine::Sync;
    using GEvent = Basement::GEvent;

    void SetUp() override {
        Basement::GameState::Forget();
        Loops::Init();
    }
    void TearDown() override { Basement::GameState::Forget(); }

    static void Frame(float deltaTime) {
        EngineLoopManager::Execute(Loops::FIXED_UPDATE);
        Timer::Process(Loops::TIMER, deltaTime);
        EngineLoopManager::Execute(Loops::UPDATE);
        EngineLoopManager::Execute(Loops::LATE_UPDATE);
    }
    static void Frames(int count, float deltaTime) {
        for (int i = 0; i < count; ++i) {
            Frame(deltaTime);
        }
    }
    static void Update() { EngineLoopManager::Execute(Loops::UPDATE); }

    const std::thread::id mainThread = std::this_thread::get_id();

    // Everything a test's actions and listeners say, in the order they said it.
    std::vector<std::string> log;
    auto Say(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    std::string Joined() const {
        std::string all;
        for (const auto& line : log) {
            all += (all.empty() ? "" : " ") + line;
        }
        return all;
    }
};

}  // namespace TobbleTests

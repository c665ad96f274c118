#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine::testing {

// A headless scene for tests: a fresh engine (engine::Engine) with one loaded scene "Game", manual
// real time, and frames run with a fixed delta (default 0.02 s, one physics step per frame). The
// engine ends in TearDown, destroying every object with its hooks. The log is captured so a test
// can assert on it. Suites of later libraries derive from it or use it as a member.
class SceneFixture : public ::testing::Test {
public:
    static constexpr double DefaultDelta = 0.02;

protected:
    void SetUp() override { ResetScene(); }
    void TearDown() override { TestEngine().reset(); }

    // Ends the test's engine and starts a fresh one. keepTemplates registers what was registered
    // with Templates again in the new one (a suite that checks every template).
    static void ResetScene(bool keepTemplates = false) {
        std::optional<Engine>& engine = TestEngine();
        std::vector<std::pair<std::string, Templates::Builder>> kept;
        if (keepTemplates && engine) {
            kept = Templates::Registrations();
        }
        engine.reset();
        LayerMask::ResetLayerNames();
        engine.emplace();
        for (auto& [path, builder] : kept) {
            Templates::Register(std::move(path), std::move(builder));
        }
        Time::UseManualRealtime(true);
        SceneManager::CreateScene("Game");
    }

    static void RunFrame(double delta = DefaultDelta) { FrameDriver::RunFrame(delta); }
    static void RunFrames(int count, double delta = DefaultDelta) { FrameDriver::RunFrames(count, delta); }

    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        return parent != nullptr ? GameObject::Create(std::move(name), parent)
                                 : GameObject::Create(std::move(name));
    }

    // The engine of the running test (one test runs at a time; empty between tests).
    static std::optional<Engine>& TestEngine() {
        static std::optional<Engine> engine;
        return engine;
    }

    ScopedLogCapture log;
};

}  // namespace engine::testing

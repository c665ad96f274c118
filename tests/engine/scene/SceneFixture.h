#pragma once

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine::testing {

// A headless scene for tests: a fresh world with one loaded scene "Game", manual real time, and
// frames run with a fixed delta (default 0.02 s, one physics step per frame). The log is captured so
// a test can assert on it. Suites of later libraries derive from it or use it as a member.
class SceneFixture : public ::testing::Test {
public:
    static constexpr double DefaultDelta = 0.02;

protected:
    void SetUp() override { ResetScene(); }
    void TearDown() override { ResetScene(); }

    // keepTemplates keeps what is registered with Templates (a suite that checks every template).
    static void ResetScene(bool keepTemplates = false) {
        World::Reset();
        if (keepTemplates) {
            Templates::UnloadAll();
        } else {
            Templates::ClearRegistrations();
        }
        SceneManager::ClearRegistrations();
        LayerMask::ResetLayerNames();
        Time::Reset();
        Time::UseManualRealtime(true);
        Application::Reset();
        FrameDriver::Reset();
        SceneManager::CreateScene("Game");
    }

    static void RunFrame(double delta = DefaultDelta) { FrameDriver::RunFrame(delta); }
    static void RunFrames(int count, double delta = DefaultDelta) { FrameDriver::RunFrames(count, delta); }

    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        return parent != nullptr ? GameObject::Create(std::move(name), parent)
                                 : GameObject::Create(std::move(name));
    }

    ScopedLogCapture log;
};

}  // namespace engine::testing

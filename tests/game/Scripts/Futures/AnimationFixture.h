/*
 * Gives the future tests a headless scene whose frames drive the game's loops, with small
 * components that the futures can write to. SetUp builds the base scene, resets the game state,
 * initialises the loops, adds the driver object and installs the rectangle check; TearDown undoes
 * this in reverse. Tests then create targets, run futures on them and step time with Frame or
 * Frames.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoop.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Futures/RectTransformCheck.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/GameLoopDriver.h"

namespace TobbleTests {

using LoopDriver = TobbleTestSupport::GameLoopDriver;

// A sprite-like component: the colour futures reach it through GetColor/SetColor.
class Tint final : public engine::ComponentT<Tint> {
public:
    const engine::Color& GetColor() const { return color; }
    void SetColor(const engine::Color& value) { color = value; }
    // Public, so a test can set a start colour and read the result directly while the future goes
    // through the accessors.
    engine::Color color = engine::Color::White();
};

// A canvas-group-like component with an alpha property.
class Fade final : public engine::ComponentT<Fade> {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    float alpha = 1.0f;
};

// A layout-rectangle-like component with an anchored position; its object counts as a UI rectangle.
class Rect final : public engine::ComponentT<Rect> {
public:
    engine::Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(const engine::Vector2& value) { anchored = value; }
    engine::Vector2 anchored;
};

// A headless scene whose frames run the game's loops; frames are 0.25 s unless a test says otherwise.
class AnimationTest : public engine::testing::SceneFixture {
protected:
    // A quarter is exact in binary, so four frames add up to exactly one second and progress
    // values such as 0.25 and 0.5 carry no rounding error.
    static constexpr double Step = 0.25;

    void SetUp() override {
        engine::testing::SceneFixture::SetUp();
        // The state is reset before the loops are initialised, and the loops exist before the
        // driver is added to the scene.
        Basement::GameState::Forget();
        Basement::ZuvekFramework::AppEngine::Loops::Init();
        Create("LoopDriver")->AddComponent<LoopDriver>();
        // An object counts as a rectangle only if it carries a Rect, so a test picks the rectangle
        // behaviour of the scale futures by adding that component.
        Futures::RectTransformCheck::Install([](const engine::Transform& transform) {
            return transform.GetGameObject().GetComponent<Rect>() != nullptr;
        });
    }
    void TearDown() override {
        // The check is installed through a static call and would otherwise outlive this fixture.
        Futures::RectTransformCheck::Install(nullptr);
        Basement::GameState::Forget();
        engine::testing::SceneFixture::TearDown();
    }

    static void Frame(double delta = Step) { RunFrame(delta); }
    static void Frames(int count, double delta = Step) { RunFrames(count, delta); }

    // Lets a test see whether futures have left the update loop; zero means that nothing is
    // scheduled there any more.
    static int UpdateLoopItems() {
        using namespace Basement::ZuvekFramework::AppEngine;
        return EngineLoopManager::GetEngineLoop(Loops::UPDATE).itemsCount();
    }
    static engine::Transform& NewTransform(const char* name = "Target") {
        return Create(name)->GetTransform();
    }
};

}  // namespace TobbleTests

#include <gtest/gtest.h>

#include "engine/physics2d/LayerTable.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Components/CommonEventAfterDelayRange.h"
#include "game/Scripts/Common/Components/CommonEventAfterVelocityLimitReached.h"
#include "game/Scripts/Common/Components/CommonSpriteRendererPaintAllChildren.h"
#include "game/Scripts/Common/Components/CommonTransformRotator.h"
#include "game/Scripts/Common/Events/CommonEventAfterDelay.h"
#include "game/Scripts/Common/Position/BloodParticleTransformerByAreaCollision2D.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Effects/TrailPause.h"
#include "game/Scripts/Game/Effects/UIScreenCrackEffect.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::Timer;
using Common::UpdaterSystem::Updater;

// Runs the game's timer loop from the engine's frame, as the game's loop driver does.
class TimerDriver : public engine::ComponentT<TimerDriver> {
public:
    void Update() override {
        Timer::Process(Loops::TIMER, engine::Time::DeltaTime());
        EngineLoopManager::Execute(Loops::UPDATE);
    }
};

// A fresh engine, the game's loops and an empty Updater registry per test.
class SceneComponentsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        Loops::Init();
        engine::LayerTable::LoadAndApply();
        Create("TimerDriver")->AddComponent<TimerDriver>();
    }
    void TearDown() override {
        ResetScene();
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }
    static void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }
};

// Activate on a disabled component does nothing; a second Activate one second after the first
// replaces the wait, so OnDelayed comes three seconds after the first call.
TEST_F(SceneComponentsTest, ASecondActivateReplacesTheRunningWait) {
    engine::GameObject* object = Create("Delay");
    auto* delay = object->AddComponent<Common::Events::CommonEventAfterDelay>();
    delay->activateOnEnable = false;
    int raised = 0;
    delay->OnDelayed.AddListener([&] { ++raised; });
    delay->SetEnabled(false);
    delay->Activate(2.0f);
    RunSeconds(3.0);
    EXPECT_EQ(raised, 0);
    delay->SetEnabled(true);
    delay->Activate(2.0f);
    RunSeconds(1.0);
    delay->Activate(2.0f);
    RunSeconds(1.9);
    EXPECT_EQ(raised, 0);
    RunSeconds(0.2);
    EXPECT_EQ(raised, 1);
}

// A range of (1, 1) raises after exactly one second; invokeBeforeDelay raises at once.
TEST_F(SceneComponentsTest, TheRangeTimerRaisesAfterItsDrawnTime) {
    engine::GameObject* object = Create("Range");
    object->SetActive(false);
    auto* range = object->AddComponent<CommonEventAfterDelayRange>();
    range->TimeRange = engine::Vector2(1.0f, 1.0f);
    int raised = 0;
    range->StartAction.AddListener([&] { ++raised; });
    object->SetActive(true);
    RunSeconds(0.98);
    EXPECT_EQ(raised, 0);
    RunSeconds(0.04);
    EXPECT_EQ(raised, 1);
    range->StartTimer(true);
    EXPECT_EQ(raised, 2);
}

// The rotator turns 90 degrees clockwise in one second of updates at speed 90 to the right; the
// velocity watcher fires on each step above its limit, not at it.
TEST_F(SceneComponentsTest, TheRotatorAndTheVelocityWatcherRunOnTheUpdater) {
    engine::GameObject* spinner = Create("Spinner");
    spinner->SetActive(false);
    auto* rotator = spinner->AddComponent<CommonTransformRotator>();
    rotator->rotationDirection = CommonTransformRotator::Direction::Right;
    rotator->speed = 90.0f;
    rotator->playOnEnable = true;
    spinner->SetActive(true);
    for (int i = 0; i < 50; ++i) {
        Updater::Instance().CustomUpdate(0.02f);
    }
    EXPECT_NEAR(spinner->GetTransform().EulerAngles().z, 270.0f, 0.05f);

    engine::GameObject* mover = Create("Mover");
    auto* body = mover->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    auto* watcher = mover->AddComponent<CommonEventAfterVelocityLimitReached>();
    watcher->targetRigidbody = body;
    watcher->maxVelocityLimit = 5.0f;
    int raised = 0;
    watcher->OnMaxVelocityLimitReached.AddListener([&] { ++raised; });
    body->SetVelocity(engine::Vector2(3.0f, 4.0f));
    Updater::Instance().CustomFixedUpdate(0.02f);
    EXPECT_EQ(raised, 0);
    body->SetVelocity(engine::Vector2(5.01f, 0.0f));
    Updater::Instance().CustomFixedUpdate(0.02f);
    Updater::Instance().CustomFixedUpdate(0.02f);
    EXPECT_EQ(raised, 2);
}

// Two wall hits 0.2 s apart: the first swaps x and y, the second shrinks the decal to nothing; a
// hit 0.6 s after the first swaps again; other layers are ignored.
TEST_F(SceneComponentsTest, BloodDecalsSwapOnAWallHitAndVanishOnASecondQuickOne) {
    engine::GameObject* decal = Create("Decal");
    decal->GetTransform().SetLocalScale(engine::Vector3(2.0f, 1.0f, 1.0f));
    engine::GameObject* wall = Create("Wall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Walls"));
    engine::GameObject* other = Create("Other");
    Common::Position::BloodParticleTransformerByAreaCollision2D transformer;
    transformer.transformableObject = decal;
    transformer.OnParticleCollision(*other);
    EXPECT_EQ(decal->GetTransform().LocalScale(), engine::Vector3(2.0f, 1.0f, 1.0f));
    transformer.OnParticleCollision(*wall);
    EXPECT_EQ(decal->GetTransform().LocalScale(), engine::Vector3(1.0f, 2.0f, 1.0f));
    RunSeconds(0.2);
    transformer.OnParticleCollision(*wall);
    EXPECT_EQ(decal->GetTransform().LocalScale(), engine::Vector3(0.0f, 0.0f, 0.0f));
    decal->GetTransform().SetLocalScale(engine::Vector3(2.0f, 1.0f, 1.0f));
    RunSeconds(0.4);
    transformer.OnParticleCollision(*wall);
    EXPECT_EQ(decal->GetTransform().LocalScale(), engine::Vector3(1.0f, 2.0f, 1.0f));
}

// ResetSprites before the first PaintSprites changes nothing; after it, the gathered renderers take
// the reset colour.
TEST_F(SceneComponentsTest, ResetSpritesActsOnlyOnGatheredRenderers) {
    engine::GameObject* root = Create("Zombie");
    auto* painter = root->AddComponent<CommonSpriteRendererPaintAllChildren>();
    painter->ResetColor = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
    auto* sprite = Create("Arm", &root->GetTransform())->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    painter->ResetSprites();
    EXPECT_EQ(sprite->GetColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    painter->PaintSprites();
    EXPECT_EQ(painter->tokens.size(), 1u);
    painter->ResetSprites();
    EXPECT_EQ(sprite->GetColor(), painter->ResetColor);
}

// A crack stays 5 s, fades over 0.2 s and is then gone.
TEST_F(SceneComponentsTest, TheScreenCrackFadesAfterFiveSecondsAndGoes) {
    engine::GameObject* object = Create("Crack");
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    auto* crack = object->AddComponent<Game::Effects::UIScreenCrackEffect>();
    crack->crackImage = image;
    engine::Ref<engine::GameObject> alive(object);
    RunSeconds(5.0);
    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_NEAR(image->GetColor().a, 1.0f, 1e-4f);
    RunSeconds(0.1);
    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_LT(image->GetColor().a, 1.0f);
    RunSeconds(0.2);
    EXPECT_EQ(alive.Get(), nullptr);
}

// Resume starts every trail afresh: the old points are cleared.
TEST_F(SceneComponentsTest, ResumedTrailsStartAfresh) {
    engine::GameObject* root = Create("Trails");
    auto* trail = Create("Trail", &root->GetTransform())->AddComponent<engine::TrailRenderer>();
    auto* pause = root->AddComponent<Game::Effects::TrailPause>();
    ASSERT_EQ(pause->trailRenderers.size(), 1u);
    trail->SetTime(10.0f);
    for (int i = 0; i < 5; ++i) {
        trail->GetTransform().SetPosition(engine::Vector3(static_cast<float>(i), 0.0f, 0.0f));
        RunFrame();
    }
    pause->Pause();
    EXPECT_FALSE(trail->Emitting());
    EXPECT_TRUE(trail->ForceRenderingOff());
    pause->Resume();
    EXPECT_TRUE(trail->Emitting());
    EXPECT_FALSE(trail->ForceRenderingOff());
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace

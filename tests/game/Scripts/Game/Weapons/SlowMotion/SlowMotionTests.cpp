/*
 * Steps frames by hand to check three weapon effects: slowed time, a background tint and a wave
 * whose intensity follows a curve. Slow motion lengths are game seconds, so a lower scale
 * stretches them in real time, and the fixed step shrinks with the scale. The weapon components
 * are not handed the controller or the tint they act on, so that object has to exist before they
 * are used. The tint and the wave are read back through their sprite renderer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/Weapons/SlowMotion/BackgroundFade.h"
#include "game/Scripts/Game/Weapons/SlowMotion/SlowMotionController.h"
#include "game/Scripts/Game/Weapons/SlowMotion/WeaponBackgrounWaveFX.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::SlowMotion;
using engine::Color;
using engine::Time;

class SlowMotionTest : public TobbleTests::AnimationTest {
protected:
    SlowMotionController* Controller() { return Create("SlowMotion")->AddComponent<SlowMotionController>(); }
    // Real seconds of frames of `frame` until the time scale is back at 1 (at most 10 s).
    static double RealSecondsUntilRestored(double frame) {
        // Frame takes real seconds, so their sum is real time whatever the scale. The result comes
        // in whole frames, hence the callers' tolerances of just over one frame. A slow motion
        // that does not end gives about 10 instead of a hang, and a scale already at 1 gives 0.
        double real = 0.0;
        while (Time::TimeScale() != 1.0f && real < 10.0) {
            Frame(frame);
            real += frame;
        }
        return real;
    }
};

TEST_F(SlowMotionTest, TheDefaultTriggerSlowsTwoRealSecondsAndRestoresTheStep) {
    Controller();
    auto* trigger = Create("Weapon")->AddComponent<WeaponSlowMotion>();
    trigger->SlowMotion();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.05f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f * 0.05f);
    // 2 real seconds at scale 0.05 are 0.1 game seconds.
    EXPECT_NEAR(RealSecondsUntilRestored(0.05), 2.0, 0.051);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(SlowMotionTest, ANestedSlowMotionEndsBothAndRestoresTheStepBeforeTheFirst) {
    SlowMotionController* controller = Controller();
    controller->SlowMotion(0.5f, 1.0f);
    Frames(4, 0.1);  // 0.2 s of game time
    controller->SlowMotion(0.1f, 0.5f);
    // The step is taken from the unslowed 0.02, not from the 0.01 that the first slow motion set:
    // 0.02 * 0.1 = 0.002, where stacking would give 0.001.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f * 0.1f);
    // The first one's end (0.8 game seconds on) no longer cuts the second short: 0.5 game s = 5 real s.
    EXPECT_NEAR(RealSecondsUntilRestored(0.1), 5.0, 0.11);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(controller->IsSlowed());
}

TEST_F(SlowMotionTest, AScaleOfZeroOrBelowChangesNothing) {
    SlowMotionController* controller = Controller();
    // A scale of zero would stop game time, and a length counted in game seconds would then not
    // run out.
    for (float scale : {0.0f, -1.0f}) {
        controller->SlowMotion(scale, 0.1f);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << scale;
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << scale;
        EXPECT_FALSE(controller->IsSlowed());
    }
}

TEST_F(SlowMotionTest, AControllerDestroyedMidwayRestoresAtOnceAndTriggersThenDoNothing) {
    SlowMotionController* controller = Controller();
    controller->SlowMotion(0.05f, 0.1f);
    engine::Object::Destroy(&controller->GetGameObject());
    // This frame is 0.01 * 0.05 = 0.0005 game seconds of the 0.1 asked for, so the restored scale
    // comes from the destruction and not from the time running out.
    Frame(0.01);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(SlowMotionController::Instance(), nullptr);
    Create("Weapon")->AddComponent<WeaponSlowMotion>()->SlowMotion();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

class TintTest : public TobbleTests::AnimationTest {
protected:
    BackgroundFade* Tint() {
        engine::GameObject* object = Create("BackgroundFade");
        // Added before the fade, so that the fade finds a renderer on its object from the start.
        // The object owns it; the test keeps a plain pointer.
        renderer = object->AddComponent<engine::SpriteRenderer>();
        return object->AddComponent<BackgroundFade>();
    }
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(TintTest, ShortFadesSetAtOnceAndTheRendererIsOnOnlyAboveOnePercent) {
    BackgroundFade* tint = Tint();
    EXPECT_FALSE(renderer->Enabled());
    struct Case {
        float alpha, time;
        bool on;
    };
    // No frame runs between FadeTo and the checks, so the colour must be set within the call. The
    // limit is strict: alpha 0.01 leaves the renderer off, 0.011 turns it on.
    for (const Case& c : {Case{0.5f, 0.005f, true}, Case{0.3f, -1.0f, true}, Case{0.01f, 0.0f, false},
                          Case{0.011f, 0.0f, true}}) {
        tint->FadeTo(Color(0, 0, 0, c.alpha), c.time);
        EXPECT_FLOAT_EQ(renderer->GetColor().a, c.alpha) << c.time;
        EXPECT_EQ(renderer->Enabled(), c.on) << c.alpha;
        EXPECT_FALSE(tint->IsFading());
    }
}

TEST_F(TintTest, AFadeIsLinearInGameTimeAndEndsExactlyOnItsColour) {
    BackgroundFade* tint = Tint();
    tint->FadeTo(Color(1, 1, 1, 1), 1.0f);
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        Frame(0.25);
        alphas.push_back(renderer->GetColor().a);
    }
    // Quarters are exact in binary floating point, so the alphas can be compared without a
    // tolerance.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(tint->IsFading());
    // A new fade starts from the colour shown.
    tint->FadeTo(Color(1, 1, 1, 0), 0.5f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.5f);
}

TEST_F(TintTest, TheWeaponTintDarkensAtOnceWhenEnabledAndClearsWhenDisabled) {
    BackgroundFade* tint = Tint();
    engine::GameObject* weapon = Create("Weapon");
    weapon->AddComponent<WeaponBackgroundFade>();
    EXPECT_EQ(tint->CurrentColor(), Color(0, 0, 0, 0.4f));
    EXPECT_TRUE(renderer->Enabled());
    // Again no frame runs before the checks: deactivating the weapon must itself clear the tint.
    weapon->SetActive(false);
    EXPECT_EQ(tint->CurrentColor(), Color(0, 0, 0, 0));
    EXPECT_FALSE(renderer->Enabled());
}

// The last step and the object's end come in the same frame, so the step before it is the last
// one a test can read off the renderer.
TEST_F(SlowMotionTest, AWaveStepsItsCurveEvery30MillisecondsThenGoes) {
    struct Case {
        float time;
        std::vector<float> readable;
        int goneAfterFrames;
    };
    // The curve rises to 0.5 and fxScale doubles it, so step k of the 0.3 / 0.03 = 10 steps shows
    // k / 10 * 0.5 * 2 = k * 0.1. A time of 0 ends in the first frame with nothing to read.
    for (const Case& c :
         {Case{0.3f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}, 11}, Case{0.0f, {}, 1}}) {
        engine::GameObject* wave = Create("Wave");
        // Kept inactive while its fields are set, so the effect has them in place when
        // SetActive(true) starts it.
        wave->SetActive(false);
        auto* sprite = wave->AddComponent<engine::SpriteRenderer>();
        auto* fx = wave->AddComponent<WeaponBackgrounWaveFX>();
        fx->time = c.time;
        fx->fxScale = 2.0f;
        fx->distortionFactorAnim = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
        wave->SetActive(true);
        engine::Ref<engine::GameObject> alive(wave);
        std::vector<float> seen;
        int frames = 0;
        while (frames < 20) {
            Frame(0.03);
            ++frames;
            // The sprite goes with the wave, so the loop must stop before reading it.
            if (!alive) {
                break;
            }
            engine::MaterialPropertyBlock block;
            sprite->GetPropertyBlock(block);
            // Ten frames are read for nine expected values: in one of them the block is still
            // empty.
            if (!block.IsEmpty()) {
                seen.push_back(block.GetFloat("_Intensity"));
            }
        }
        // An assert, because the loop below indexes c.readable by the size of seen.
        ASSERT_EQ(seen.size(), c.readable.size()) << c.time;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.readable[i], 1e-5f) << c.time << " step " << i;
        }
        EXPECT_EQ(frames, c.goneAfterFrames) << c.time;
    }
}

}  // namespace
}  // namespace WeaponTests

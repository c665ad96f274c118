/*
 * Steps a simulated clock by hand and checks how weapon pieces fade out and how trails and swish
 * sounds follow speed. The fade tests build a piece, start its fade and read the alpha back after
 * a known number of frames. The speed tests move or turn an object by an amount worked out from
 * the smoothed frame time, because the activators measure speed against that time. Frame without
 * an argument advances 0.25 s; tests that need finer or longer steps pass their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/math/Gradient.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/DeactivationSpriteFade.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/FadeOutObject.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorBySpeed.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailActivatorBySpeed.h"
#include "tests/game/Scripts/Futures/AnimationFixture.h"

namespace WeaponTests {
namespace {

using namespace Game::Weapons::WeaponActivators;

class FadeTest : public TobbleTests::AnimationTest {
protected:
    // The game state is reached through the class, not through an object of the test, so it is
    // dropped here to keep one test from leaking into the next.
    void TearDown() override {
        Basement::GameState::Forget();
        AnimationTest::TearDown();
    }
    // Builds a white sprite with a trail on a child object, so the fade has to find the trail
    // below itself. The sprite and trail fields are pointed at the newest piece, while earlier
    // pieces stay in the scene.
    DeactivationSpriteFade* Piece(float delay, float fadeTime, float targetAlpha) {
        auto* piece = Create("Piece");
        sprite = piece->AddComponent<engine::SpriteRenderer>();
        auto* trailObject = Create("Trail", &piece->GetTransform());
        trail = trailObject->AddComponent<engine::TrailRenderer>();
        // The two alpha keys are 1.0 at the start and 0.4 at the end; they differ so that a change
        // to either shows up.
        trail->SetColorGradient(
            engine::Gradient({{engine::Color::White(), 0.0f}}, {{1.0f, 0.0f}, {0.4f, 1.0f}}));
        auto* fade = piece->AddComponent<DeactivationSpriteFade>();
        fade->delay = delay;
        fade->fadeTime = fadeTime;
        fade->targetAlpha = targetAlpha;
        return fade;
    }
    // Reads the trail of the latest Piece call, in key order; Piece must have run first, as trail
    // is null until then.
    std::vector<float> TrailAlphas() const {
        std::vector<float> alphas;
        for (const auto& key : trail->ColorGradient().AlphaKeys()) {
            alphas.push_back(key.alpha);
        }
        return alphas;
    }

    engine::SpriteRenderer* sprite = nullptr;
    engine::TrailRenderer* trail = nullptr;
};

TEST_F(FadeTest, SpriteFadeByDelayAndFadeTime) {
    struct Case {
        const char* what;
        float delay, fadeTime, targetAlpha;
        float alphaAtQuarter, alphaAtEnd;  // after 0.25 s and after 2 s
    };
    // The delay switches the fade on: with 0 the alpha stays 1 even though the target is 0.3. With
    // a fade time the sprite ends at 0 and not at its target of 0.7, and it is done after 0.5 +
    // 1.0 = 1.5 s, before the last reading.
    const Case cases[] = {
        {"delay 0: nothing at all", 0.0f, 0.0f, 0.3f, 1.0f, 1.0f},
        {"instant after the delay", 0.5f, 0.0f, 0.3f, 1.0f, 0.3f},
        {"animated ends transparent", 0.5f, 1.0f, 0.7f, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* fade = Piece(c.delay, c.fadeTime, c.targetAlpha);
        fade->OnDeactivation();
        Frame();
        EXPECT_FLOAT_EQ(sprite->GetColor().a, c.alphaAtQuarter);
        Frames(8);
        EXPECT_NEAR(sprite->GetColor().a, c.alphaAtEnd, 1e-5f);
    }
}

TEST_F(FadeTest, InstantFadeMovesTheTrailKeysTowardsTheTarget) {
    // A target of 0 leaves the keys as they were; it does not clear the trail. Two frames make 0.5
    // s, which is past the delay of 0.25 s.
    auto* keep = Piece(0.25f, 0.0f, 0.0f);
    keep->OnDeactivation();
    Frames(2);
    EXPECT_THAT(TrailAlphas(), ::testing::ElementsAre(1.0f, 0.4f));

    auto* full = Piece(0.25f, 0.0f, 1.0f);
    full->OnDeactivation();
    Frames(2);
    EXPECT_THAT(TrailAlphas(), ::testing::ElementsAre(1.0f, 1.0f));
}

TEST_F(FadeTest, DisablingDuringTheDelayStopsTheFade) {
    auto* fade = Piece(0.5f, 0.0f, 0.2f);
    fade->OnDeactivation();
    Frame();
    // Only 0.25 s of the 0.5 s delay has passed. The eight frames that follow would be enough to
    // reach 0.2 if the wait went on.
    fade->SetEnabled(false);
    Frames(8);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
}

TEST_F(FadeTest, ObjectFadeStepsEveryThirtyMillisecondsInSinglePrecision) {
    struct Case {
        float time;
        int steps;
    };
    // 1.0 / 0.03 is 33.3, giving 33 steps. 0.9f lies slightly under 0.9, so dividing it by 0.03 in
    // double precision and truncating would give 29; single precision rounds the quotient to 30.
    for (const Case c : {Case{1.0f, 33}, Case{0.9f, 30}}) {
        SCOPED_TRACE(c.time);
        auto* piece = Create("Piece");
        auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
        auto* fade = piece->AddComponent<FadeOutObject>();
        fade->time = c.time;
        // The renderer is read after the fade has ended, so the object has to survive it.
        fade->destroyAfterFade = false;
        std::set<float> seen;
        for (int i = 0; i < 300; ++i) {
            // Three frames fit into one step of 30 ms, so no alpha value is skipped, and 300
            // frames last 3 s, well past both fade times.
            Frame(0.01);
            seen.insert(renderer->GetColor().a);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.steps);  // 1, 1 - 1/n, ... 1/n
        // The last alpha is 1/n, not 0: with 33 steps it stays at about 0.03.
        EXPECT_FLOAT_EQ(renderer->GetColor().a, 1.0f - static_cast<float>(c.steps - 1) / c.steps);
    }
    auto* doomed = Create("Doomed");
    doomed->AddComponent<engine::SpriteRenderer>();
    doomed->AddComponent<FadeOutObject>();
    // The handle turns false once the object is destroyed, which a raw pointer could not tell.
    engine::Ref<engine::GameObject> handle(doomed);
    for (int i = 0; i < 300; ++i) {
        Frame(0.01);
    }
    EXPECT_FALSE(handle);
}

TEST_F(FadeTest, TrailBySpeedFollowsTheSpeedAndStaysFiniteOnAStoppedClock) {
    auto* piece = Create("Blade");
    auto* trailRenderer = piece->AddComponent<engine::TrailRenderer>();
    auto* activator = piece->AddComponent<WeaponTrailActivatorBySpeed>();
    activator->SpeedRange = engine::Vector2(1.0f, 5.0f);
    activator->MaxLifeTime = 0.2f;
    // No frame has run yet: the smoothed frame time is 0.
    ASSERT_EQ(engine::Time::SmoothDeltaTime(), 0.0f);
    // A jump of 3 units in a frame time of 0 would be an infinite speed if divided directly.
    piece->GetTransform().SetPosition(engine::Vector3(3.0f, 0.0f, 0.0f));
    Common::UpdaterSystem::Updater::Instance().CustomFixedUpdate(0.02f);
    EXPECT_TRUE(std::isfinite(trailRenderer->Time()));
    EXPECT_FALSE(trailRenderer->Emitting());

    Frames(20, 0.1);
    const float frameTime = engine::Time::SmoothDeltaTime();
    // The speed is 3, halfway between 1 and 5, so the trail time is half of 0.2. The distance is
    // divided by the smoothed frame time, not by the 0.02 given to the fixed pass.
    piece->GetTransform().SetPosition(
        engine::Vector3(3.0f + 3.0f * frameTime, 0.0f, 0.0f));  // 3 units a second
    Common::UpdaterSystem::Updater::Instance().CustomFixedUpdate(0.02f);
    EXPECT_TRUE(trailRenderer->Emitting());
    EXPECT_NEAR(trailRenderer->Time(), 0.1f, 1e-3f);
    activator->Deactivate();
    EXPECT_FALSE(trailRenderer->Emitting());
}

TEST_F(FadeTest, SwishFollowsTheTurningSpeed) {
    auto* blade = Create("Blade");
    auto* source = blade->AddComponent<engine::AudioSource>();
    auto* swish = blade->AddComponent<WeaponSoundActivatorBySpeed>();
    swish->speedRange = engine::Vector2(0.0f, 720.0f);
    swish->soundRange = engine::Vector2(0.2f, 1.0f);
    swish->pitchRange = engine::Vector2(0.8f, 1.4f);
    // Before any frame the smoothed frame time is 0: no speed, finite values.
    EXPECT_EQ(swish->GetSpeedFactor(), 0.0f);
    swish->wooshAudioSource = source;
    Frames(30, 0.1);           // the smoothed frame time settles at 0.1 s
    swish->SetEnabled(false);  // the test turns the blade and reads the factor itself

    struct Case {
        const char* what;
        float degreesPerSecond;
        float volume, pitch;
    };
    // 360 of 720 is a factor of 0.5: volume 0.2 + 0.5 * 0.8 = 0.6 and pitch 0.8 + 0.5 * 0.6 = 1.1.
    // Above 720 the factor stays at 1.
    const Case cases[] = {{"at rest", 0.0f, 0.2f, 0.8f},
                          {"one turn a second", 360.0f, 0.6f, 1.1f},
                          {"two turns a second", 720.0f, 1.0f, 1.4f},
                          {"faster", 1000.0f, 1.0f, 1.4f}};
    float angle = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The angle adds up because the factor is measured from the rotation at the previous
        // reading. At about 0.1 s a frame the largest turn is 100 degrees, below the 180 where the
        // direction of a turn becomes ambiguous.
        angle += c.degreesPerSecond * engine::Time::SmoothDeltaTime();
        blade->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
        swish->SetSoundVolume(swish->GetSpeedFactor());
        EXPECT_NEAR(source->Volume(), c.volume, 2e-3f);
        EXPECT_NEAR(source->Pitch(), c.pitch, 2e-3f);
    }
}

}  // namespace
}  // namespace WeaponTests

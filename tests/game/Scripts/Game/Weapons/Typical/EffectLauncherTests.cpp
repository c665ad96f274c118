/*
 * Checks launchers that produce effects: camera shake, ground decals, screen cracks, fades,
 * detached smoke, pooled particles and vibration. Each test configures a launcher through its
 * public fields, fires it, and looks at the resulting objects or at the journal kept by the
 * fixture. Time moves only when a test runs frames, so delays and durations are checked just
 * before and just after they end. Much of the code is about endings: what happens when a launcher
 * is dropped, or when the object it serves is switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Format.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/CameraShakeLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/DetachedParticlesFollowerLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/FadeLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/GroundDecalLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/PoolParticlesLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/ScreenCrackingLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/VibrationLauncher.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using namespace Game::Weapons::Typical::Launchers;

class EffectLauncherTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        // Decals and cracks need only an object to place, so this template adds no components. The
        // puff plays once for half a second, which gives the pool test a known end.
        engine::Templates::Register("T/Mark", [](engine::GameObject&) {});
        engine::Templates::Register("T/Puff", [](engine::GameObject& made) {
            auto* particles = made.AddComponent<engine::ParticleSystem>();
            particles->Main().duration = 0.5f;
            particles->Main().loop = false;
        });
    }

    static std::size_t Count(const char* name) {
        std::size_t count = 0;
        for (auto* object : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
            count += object->Name().rfind(name, 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

// The sign of the time chooses the kind of shake: positive runs once, negative is endless, and
// zero starts none, though resuming and setting the axes still happen. The defaults of 0.3 and 50
// replace amplitude and frequency only when both are negative; in the second row the -1 is passed
// on as it is.
TEST_F(EffectLauncherTest, CameraShakeOnceEndlessOrNotAtAllAndDroppedWithTheLauncher) {
    using Modules::General::Services;
    Services::CreateServiceSingleton<Game::GameServices::ArenasServices::IArenasService, ShakingArenas>(
        std::make_shared<ShakingArenas>());
    struct Row {
        float time, amplitude, frequency;
        Journal expected;
    };
    const Row rows[] = {
        {0.5f, -1.0f, -1.0f, {"resume", "axis 1 0.5", "once 0.5 0.3 50"}},  // the defaults
        {0.5f, -1.0f, 20.0f, {"resume", "axis 1 0.5", "once 0.5 -1 20"}},   // only both negative
        {-1.0f, 0.2f, 10.0f, {"resume", "axis 1 0.5", "endless 0.2 10"}},
        {0.0f, 0.2f, 10.0f, {"resume", "axis 1 0.5"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        auto launcher = std::make_unique<CameraShakeLauncher>();
        launcher->time = row.time;
        launcher->amplitude = row.amplitude;
        launcher->frequency = row.frequency;
        launcher->axisYMultiplier = 0.5f;
        launcher->Init(nullptr, nullptr);
        // Leaves only what Launch itself writes for the comparison.
        journal.clear();
        launcher->Launch(false);
        EXPECT_EQ(journal, row.expected);
        journal.clear();
        launcher->Pause();
        launcher->Drop();
        // The second Drop and the destructor must not release the shake again, so the journal
        // holds a single drop entry.
        launcher->Drop();
        launcher.reset();
        EXPECT_EQ(journal, (Journal{"pause", "drop shake"}));
    }
}

// ShakingArenas is not registered in this test. Init and Launch must then get by without a shake
// object, and Shake stays null.
TEST_F(EffectLauncherTest, WithoutACameraTheShakeLauncherDoesNothing) {
    CameraShakeLauncher launcher;
    launcher.Init(nullptr, nullptr);
    launcher.Launch(false);
    EXPECT_EQ(launcher.Shake(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EffectLauncherTest, GroundDecalsOnlyNearTheFloor) {
    engine::GameObject* creator = Create("Creator");
    GroundDecalLauncher launcher;
    launcher.decalTemplateVariants = {engine::AssetRef<engine::GameObject>("T/Mark")};
    launcher.decalCreatorTransform = &creator->GetTransform();
    launcher.decalYPositionOffset = 0.1f;
    launcher.maxDistanceToFloor = 2.0f;
    // Without arena bounds the floor is at 0.
    for (const auto& [height, placed] : {std::pair{2.5f, false}, std::pair{1.5f, true}}) {
        SCOPED_TRACE(height);
        creator->GetTransform().SetPosition({3.0f, height, 0.0f});
        launcher.Launch(false);
        ASSERT_EQ(launcher.LastDecal() != nullptr, placed);
    }
    // The decal takes x from the creator, but its height is the floor plus the offset: 0 + 0.1,
    // not 1.5.
    EXPECT_EQ(launcher.LastDecal()->GetTransform().Position(), engine::Vector3(3.0f, 0.1f, 0.0f));
    // Having no parent, the decal stays on the ground when its creator moves on.
    EXPECT_EQ(launcher.LastDecal()->GetTransform().Parent(), nullptr);
    launcher.maxDistanceToFloor = 0.0f;  // any height
    creator->GetTransform().SetPosition({3.0f, 40.0f, 0.0f});
    launcher.Launch(false);
    EXPECT_NE(launcher.LastDecal(), nullptr);
}

TEST_F(EffectLauncherTest, AScreenCrackFollowsItsProbabilityAndZeroNeverCracks) {
    ScreenCrackingLauncher launcher;
    launcher.crackTemplate = engine::AssetRef<engine::GameObject>("T/Mark");
    launcher.Init(nullptr, nullptr);
    // At 0.5 about 200 cracks are expected out of 400, with a standard deviation of 10. The limits
    // of 150 and 250 are five deviations away, so a random failure is very unlikely. For 0 and 1
    // the count must be exact.
    for (const auto& [probability, low, high] :
         {std::tuple{0.0f, 0, 0}, std::tuple{1.0f, 400, 400}, std::tuple{0.5f, 150, 250}}) {
        SCOPED_TRACE(probability);
        launcher.crackingProbability = probability;
        int cracks = 0;
        for (int i = 0; i < 400; ++i) {
            launcher.Launch(false);
            // Counting this way relies on LastCrack being null after a launch that made no crack.
            cracks += launcher.LastCrack() != nullptr ? 1 : 0;
        }
        EXPECT_GE(cracks, low);
        EXPECT_LE(cracks, high);
    }
    engine::GameObject* at = Create("At");
    at->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    launcher.crackingProbability = 1.0f;
    launcher.positionedCrack = true;
    launcher.crackPositionTransform = &at->GetTransform();
    launcher.randomizeSize = true;
    // Equal minimum and maximum pin the random choice, so scale and rotation can be compared with
    // fixed numbers.
    launcher.minMaxScale = {2.0f, 2.0f};
    launcher.randomizeRotation = true;
    launcher.minMaxRotation = {30.0f, 30.0f};
    launcher.Launch(false);
    engine::Transform& crack = launcher.LastCrack()->GetTransform();
    EXPECT_EQ(crack.Position(), engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(crack.LocalScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_NEAR(crack.EulerAngles().z, 30.0f, 1e-3f);
}

// The delay ends at 0.2 and the fade at 0.5. The checks fall at 0.1, still opaque; at 0.35, about
// halfway; and at 0.65, fully transparent. The collider stays enabled during the fade and is
// switched off only once it is over.
TEST_F(EffectLauncherTest, AFadeWaitsItsDelayFadesThenTurnsTheColliderOffAndDropCancelsIt) {
    engine::GameObject* object = Create("Faded");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    auto fade = std::make_unique<FadeLauncher>();
    fade->spriteRenderer = sprite;
    fade->collider2D = collider;
    fade->delay = 0.2f;
    fade->fadeTime = 0.3f;
    fade->Launch(false);
    Run(0.1);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
    Run(0.25);
    EXPECT_GT(sprite->GetColor().a, 0.0f);
    EXPECT_LT(sprite->GetColor().a, 1.0f);
    EXPECT_TRUE(collider->Enabled());
    Run(0.3);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
    EXPECT_FALSE(collider->Enabled());

    // Undo the results of the first run, so that any change seen below could come only from the
    // second launch.
    collider->SetEnabled(true);
    sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    fade->Launch(false);
    Run(0.1);
    fade->Drop();  // before the delay is over: nothing happens
    fade.reset();
    // Longer than delay and fade together, so a fade that had survived the drop would show.
    Run(1.0);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
    EXPECT_TRUE(collider->Enabled());
}

TEST_F(EffectLauncherTest, DetachedParticlesFollowTheirParentOnceAndGoWhenItDoes) {
    engine::GameObject* gun = Create("Gun");
    engine::GameObject* smoke = Create("Smoke", &gun->GetTransform());
    smoke->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    DetachedParticlesFollowerLauncher launcher;
    launcher.particles = smoke->AddComponent<engine::ParticleSystem>();
    launcher.destroyOnStop = true;
    launcher.destroyDelay = 0.5f;
    launcher.Init(nullptr, nullptr);
    launcher.Launch(false);
    // A second launch must find the particles already detached and leave them as they are.
    launcher.Launch(false);
    EXPECT_TRUE(launcher.Follower()->IsDetached());
    EXPECT_EQ(smoke->GetTransform().Parent(), nullptr);
    gun->GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    RunFrame();
    // The offset of 1 from the gun is kept after detaching: 5 + 1 = 6 in x, although the smoke is
    // no longer its child.
    EXPECT_EQ(smoke->GetTransform().Position(), engine::Vector3(6.0f, 2.0f, 0.0f));

    // A raw pointer could not tell that the object is gone; the reference reads null once it is
    // destroyed.
    engine::Ref<engine::GameObject> watched(smoke);
    // Switching the gun off is enough to end the following: emission stops and the destroy delay
    // of 0.5 begins. The smoke still exists after about 0.3 and is gone after about 0.6.
    gun->SetActive(false);
    RunFrame();
    EXPECT_TRUE(launcher.Follower()->dropped());
    EXPECT_FALSE(launcher.particles->IsEmitting());
    Run(0.3);
    EXPECT_NE(watched.Get(), nullptr);
    Run(0.3);
    EXPECT_EQ(watched.Get(), nullptr);
}

TEST_F(EffectLauncherTest, APooledEffectGoesBackToThePoolUnlessItsWeaponIsGone) {
    engine::GameObject* gunObject = Create("Gun");
    auto* gun = gunObject->AddComponent<Game::Weapons::WeaponItem>();
    gun->Initialize("Gun", nullptr);
    engine::GameObject* muzzle = Create("Muzzle", &gunObject->GetTransform());
    muzzle->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    PoolParticlesLauncher launcher;
    launcher.effectTemplate = engine::AssetRef<engine::GameObject>("T/Puff");
    launcher.positioningTransform = &muzzle->GetTransform();
    launcher.initLocalPosition = {0.5f, 0.0f, 0.0f};
    launcher.Init(gun, nullptr);

    launcher.Launch(false);
    auto* puff = engine::Object::FindObjectOfType<engine::ParticleSystem>();
    ASSERT_NE(puff, nullptr);
    engine::Ref<engine::GameObject> first(&puff->GetGameObject());
    // The muzzle's world position plus the local offset: 2 + 0.5 in x and 1 in y. The effect is
    // placed there without becoming a child of the muzzle.
    EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(2.5f, 1.0f, 0.0f));
    EXPECT_NE(first->GetTransform().Parent(), &muzzle->GetTransform());
    EXPECT_TRUE(puff->IsPlaying());
    // Just past the effect's duration of 0.5, when it is handed back.
    Run(0.6);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_FALSE(first->ActiveInHierarchy());  // idle in its pool

    launcher.Launch(false);
    puff = engine::Object::FindObjectOfType<engine::ParticleSystem>();
    ASSERT_NE(puff, nullptr);
    // Taken anew from the playing effect, with no assumption about whether the pool reused the
    // first object.
    engine::Ref<engine::GameObject> second(&puff->GetGameObject());
    // The weapon goes while the effect is still playing, so at its end the effect is destroyed and
    // not kept idle.
    engine::Object::Destroy(gunObject);
    Run(0.6);
    EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(EffectLauncherTest, TheVibrationLauncherAlwaysUsesItsCustomDurationAndStopsOnlyByItsOwnStop) {
    engine::GameObject* body = Create("Body");
    VibrationLauncher launcher;
    launcher.vibrationSettings.vibrationTransform = &body->GetTransform();
    launcher.vibrationSettings.customDuration = 0.2f;
    launcher.vibrationSettings.xMotionAmplitude = 1.0f;
    launcher.vibrationSettings.xMotionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    launcher.Launch(false);
    Run(0.1);
    EXPECT_TRUE(launcher.IsVibrating());
    // Called through the base type, Stop does not end the vibration; only the call on the
    // launcher's own type further down does.
    static_cast<LauncherBase&>(launcher).Stop();
    EXPECT_TRUE(launcher.IsVibrating());
    // The total is now 0.3, past the custom duration of 0.2, so the vibration has ended by itself.
    Run(0.2);
    EXPECT_FALSE(launcher.IsVibrating());
    // The curve ends at 1 and the amplitude is 1. The body is left at that last offset, on the
    // negative side, and is not moved back to its start.
    EXPECT_NEAR(body->GetTransform().LocalPosition().x, -1.0f, 1e-5f);
    launcher.Launch(false);
    RunFrame();
    // Only one frame of the 0.2 seconds has passed, so it is this call that ends the vibration and
    // not the duration.
    launcher.Stop();
    EXPECT_FALSE(launcher.IsVibrating());
}

}  // namespace
}  // namespace HitTests

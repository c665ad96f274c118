#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffectParticles.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleParticlesSystem.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleEffect/BodyEffectFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleEffect::TobbleEffect;
using Game::TobbleModule::TobbleEffect::TobblePartEffectEvents;
using Game::TobbleModule::TobbleEffect::TobblePartEffectParticles;
using Game::TobbleModule::TobbleEffect::TobblePartEffectWeld;
using Game::TobbleModule::TobbleEffect::TobbleParticlesSystem;

// A timed effect over two part effects (Body, Head) of the spawned character, counting what they hear.
class TimedEffectTest : public BodyEffectFixture {
protected:
    struct Counts {
        int play = 0, stop = 0, reset = 0, time = 0;
        float lastTime = 0.0f;
    };

    void SetUp() override {
        BodyEffectFixture::SetUp();
        SpawnCurrent();
        RunFrames(2);
    }

    TobbleEffect& Make(TobbleEffect::TimeAddTypes rule,
                       TobbleEffect::ResetTypes reset = TobbleEffect::ResetTypes::Any) {
        engine::GameObject* object = Create("Effect");
        object->SetActive(false);
        auto* effect = object->AddComponent<TobbleEffect>();
        effect->TimeAddType = rule;
        effect->ResetType = reset;
        effect->Character().Bind(tobble.get());
        for (E type : {E::Body, E::Head}) {
            auto* part = Create("Part", &object->GetTransform())->AddComponent<TobblePartEffectEvents>();
            part->BindPart(&P(type));
            Counts* counts = &parts[type == E::Body ? 0 : 1];
            part->onPlay.AddListener([counts] { ++counts->play; });
            part->onStop.AddListener([counts] { ++counts->stop; });
            part->onReset.AddListener([counts] { ++counts->reset; });
            part->onTimeAdd.AddListener([counts](float t) {
                ++counts->time;
                counts->lastTime = t;
            });
            effect->PartEffects.emplace_back(part);
        }
        effect->OnPlay.AddListener([this] { ++plays; });
        object->SetActive(true);
        parts[0] = parts[1] = Counts{};
        return *effect;
    }

    Counts parts[2];
    int plays = 0;
};

// The remaining time by rule: Reset raises it only when below the new time, Add adds and caps at the
// ceiling, DirectToPart leaves it; an infinite time is the ceiling.
TEST_F(TimedEffectTest, TheRemainingTimeFollowsTheRule) {
    using R = TobbleEffect::TimeAddTypes;
    const struct {
        R rule;
        float first, second, remain;
    } rows[] = {{R::Reset, 5.0f, 3.0f, 5.0f}, {R::Reset, 3.0f, 5.0f, 5.0f}, {R::Reset, INFINITY, 1.0f, 10.0f},
                {R::Add, 7.0f, 7.0f, 10.0f},  {R::Add, 2.0f, 3.0f, 5.0f},   {R::Add, INFINITY, 1.0f, 10.0f}};
    for (const auto& row : rows) {
        TobbleEffect& effect = Make(row.rule);
        effect.Play(row.first);
        effect.Play(row.second);
        EXPECT_FLOAT_EQ(effect.RemainTime(), row.remain) << static_cast<int>(row.rule) << " " << row.first;
        effect.Stop();
    }
}

// A second play keeps the time but replays nothing; the countdown runs while paused and a paused
// effect that runs out stops with its paused flag kept.
TEST_F(TimedEffectTest, PlaysPausesAndRunsOut) {
    TobbleEffect& effect = Make(TobbleEffect::TimeAddTypes::Reset);
    effect.Play(1.0f);
    effect.Play(0.5f);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(parts[0].play, 1);
    effect.Pause();
    EXPECT_TRUE(effect.IsPaused());
    EXPECT_EQ(parts[1].reset, 1);
    RunFrames(30);
    EXPECT_TRUE(effect.IsActivated());
    RunFrames(32);
    EXPECT_FALSE(effect.IsActivated());
    EXPECT_TRUE(effect.IsPaused());
    EXPECT_EQ(parts[0].stop, 1);
}

// DirectToPart only hands the time to that part; a locked effect changes nothing.
TEST_F(TimedEffectTest, DirectToPartAndLockers) {
    TobbleEffect& direct = Make(TobbleEffect::TimeAddTypes::DirectToPart);
    direct.Play(&P(E::Head), 2.5f);
    EXPECT_EQ(parts[1].time, 1);
    EXPECT_FLOAT_EQ(parts[1].lastTime, 2.5f);
    EXPECT_EQ(parts[0].time, 0);
    EXPECT_FALSE(direct.IsActivated());
    EXPECT_EQ(parts[1].play, 0);

    TobbleEffect& locker = Make(TobbleEffect::TimeAddTypes::Reset);
    locker.Play(5.0f);
    TobbleEffect& locked = Make(TobbleEffect::TimeAddTypes::Reset);
    locked.Lockers.emplace_back(&locker);
    locked.Play(5.0f);
    locked.Play(&P(E::Body), 5.0f);
    EXPECT_FALSE(locked.IsActivated());
    EXPECT_FLOAT_EQ(locked.RemainTime(), 0.0f);
    EXPECT_EQ(parts[0].play, 0);
}

// The reset policy: TrashBin ignores respawns, Respawn resumes a paused effect on an in-place reset
// and pauses on the trash bin, Any resets on every reset.
TEST_F(TimedEffectTest, TheResetPolicyByTypeRespawnAndPause) {
    using T = TobbleEffect::ResetTypes;
    const struct {
        T type;
        bool respawn, paused, activeAfter;
    } rows[] = {{T::TrashBin, true, false, true}, {T::TrashBin, false, false, false},
                {T::Respawn, false, true, true},  {T::Respawn, false, false, false},
                {T::Respawn, true, true, false},  {T::Any, true, false, false},
                {T::Any, false, true, false}};
    for (const auto& row : rows) {
        TobbleEffect& effect = Make(TobbleEffect::TimeAddTypes::Reset, row.type);
        effect.Play(5.0f);
        if (row.paused) {
            effect.Pause();
        }
        tobble->Reset(row.respawn);
        EXPECT_EQ(effect.IsActivated(), row.activeAfter)
            << static_cast<int>(row.type) << " respawn " << row.respawn << " paused " << row.paused;
        effect.GetGameObject().SetActive(false);
    }
    TobbleEffect& binned = Make(TobbleEffect::TimeAddTypes::Reset, T::Respawn);
    binned.Play(5.0f);
    Basement::GEvent::Call(Common::Events::CommonEvents::trashBinApplied);
    EXPECT_TRUE(binned.IsPaused());
    EXPECT_TRUE(binned.IsActivated());
}

// A paused Respawn effect that ran out replays with 0 s on the next in-place reset and stops again.
TEST_F(TimedEffectTest, APausedRespawnEffectThatRanOutReplaysForAFrame) {
    TobbleEffect& effect = Make(TobbleEffect::TimeAddTypes::Reset, TobbleEffect::ResetTypes::Respawn);
    effect.Play(0.1f);
    effect.Pause();
    RunFrames(10);
    ASSERT_FALSE(effect.IsActivated());
    tobble->Reset(false);
    EXPECT_TRUE(effect.IsActivated());
    EXPECT_EQ(plays, 2);
    RunFrame();
    EXPECT_FALSE(effect.IsActivated());
}

// Particles stuck on a part: trunc(10 x force), never past the maximum.
class PartEffectParticlesTest : public engine::testing::SceneFixture {};

TEST_F(PartEffectParticlesTest, AddingFollowsTheForceAndTheMaximum) {
    engine::GameObject* object = engine::GameObject::Create("Snow");
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->Main().playOnAwake = false;
    system->Main().maxParticles = 100;
    system->Main().startLifetime = engine::MinMaxCurve(100.0f);
    auto* particles = object->AddComponent<TobblePartEffectParticles>();
    particles->tobblePartParticleSystem = system;
    particles->AddParticles(0.55f);
    EXPECT_EQ(system->ParticleCount(), 5);
    system->Emit(90);
    particles->AddParticles(1.0f);
    EXPECT_EQ(system->ParticleCount(), 100);
}

class ShippedEffectsTest : public BodyEffectFixture {
protected:
    void SetUp() override {
        BodyEffectFixture::SetUp();
        SpawnBound();
        RunFrames(2);
    }
};

// The freeze welds the part it was played for and unwelds it when it stops or resets.
TEST_F(ShippedEffectsTest, TheFreezeWeldsItsPartWhileItPlays) {
    auto& freeze = On<TobbleEffect>("Effects/Freeze");
    auto& weld = On<TobblePartEffectWeld>("Skeleton/LeftForearm/FreezeEffect");
    freeze.Play(&P(E::LeftForearm), 0.5f);
    EXPECT_TRUE(weld.IsActivated());
    EXPECT_TRUE(P(E::LeftForearm).Welded);
    EXPECT_FALSE(P(E::RightForearm).Welded);
    RunFrames(33);
    EXPECT_FALSE(freeze.IsActivated());
    EXPECT_FALSE(P(E::LeftForearm).Welded);
    freeze.Play(&P(E::Head), 2.0f);
    EXPECT_TRUE(P(E::Head).Welded);
    tobble->Reset(false);
    EXPECT_FALSE(P(E::Head).Welded);
}

// Cut makes one "Part Of Tobble" piece per particle slot, ordered from 301; the pieces follow their
// particles and hide once those are gone; a second cut replaces the first pieces.
TEST_F(ShippedEffectsTest, CutPiecesFollowTheirParticles) {
    auto& pieces = On<TobbleParticlesSystem>("Effects/Pieces");
    pieces.Cut();
    ASSERT_EQ(pieces.CustomParticles().size(), 40u);
    auto first = pieces.CustomParticles()[0];
    EXPECT_EQ(Must(first->SpriteRenderer()).GetGameObject().Name(), TobbleParticlesSystem::PieceName);
    EXPECT_EQ(first->sortingGroup->SortingOrder(), 301);
    EXPECT_EQ(pieces.CustomParticles()[39]->sortingGroup->SortingOrder(), 340);
    RunFrames(3);
    const engine::Particle& particle = pieces.particleSystem->Particles()[0];
    // The pieces follow in the per-frame pass, the particles move after the late updates: one frame behind.
    EXPECT_NEAR(first->GetTransform().Position().x, particle.position.x, 0.6f);
    EXPECT_NEAR(first->GetTransform().Position().y, particle.position.y, 0.6f);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    pieces.Cut();
    RunFrame();
    EXPECT_EQ(first.Get(), nullptr);
    const auto& again = pieces.CustomParticles();
    RunFrames(150);
    EXPECT_EQ(pieces.particleSystem->ParticleCount(), 0);
    EXPECT_FALSE(again[0]->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace TobbleTests

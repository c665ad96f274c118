/*
 * Checks how many particle systems a blood emission puts under the blood root, where they appear
 * and that they vanish once spent, as well as the on/off switch and the choice of the nearest
 * part. Every test starts from a freshly spawned character and measures emissions by counting the
 * root's children. Systems from an earlier emission would add to that count, so they have to run
 * out first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleBloodParticles;
using Game::TobbleModule::TobbleBloodType;

class DamageBloodTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        SpawnCurrent();
    }
    TobbleBloodParticles& Blood() const { return *tobble->BloodParticles(); }
    // Throws when there is no root, so a test fails with a message instead of dereferencing null.
    engine::Transform& BloodRoot() const {
        engine::Transform* holder = Blood().Root();
        if (holder == nullptr) {
            throw std::logic_error("no blood root");
        }
        return *holder;
    }
    std::size_t Systems() const { return BloodRoot().Children().size(); }
};

TEST_F(DamageBloodTest, OneEmissionSpawnsItsTypesSystemsAtThePartAndTheyGoWhenDone) {
    const std::vector<std::pair<TobbleBloodType, std::size_t>> cases = {{TobbleBloodType::None, 0},
                                                                        {TobbleBloodType::Small, 2},
                                                                        {TobbleBloodType::Medium, 5},
                                                                        {TobbleBloodType::Big, 10}};
    // All types run on the same character, so the zero count that ends each pass is also what lets
    // the next one start clean.
    for (const auto& [type, count] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        Blood().EmitBlood(type, &P(E::Head));
        EXPECT_EQ(Systems(), count);
        for (engine::Transform* system : BloodRoot().Children()) {
            EXPECT_NEAR(system->Position().x, P(E::Head).PartTransform()->Position().x, 1e-4f);
            auto* particles = system->GetGameObject().GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_EQ(particles->ParticleCount(), 1);
        }
        // 60 frames of 0.05 s make 3 s.
        RunFrames(60, 0.05);  // every burst particle has died
        EXPECT_EQ(Systems(), 0u);
    }
}

TEST_F(DamageBloodTest, NothingWhileBloodIsSwitchedOff) {
    blood->on = false;
    Blood().EmitBlood(TobbleBloodType::Big, &P(E::Body));
    EXPECT_EQ(Systems(), 0u);
    engine::GameObject* stump = Create("Stump");
    auto* system = stump->AddComponent<engine::ParticleSystem>();
    // Stopped and cleared first, so that if it plays later, EmitFatalBlood must have started it.
    // That call plays the system it is given.
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Blood().EmitFatalBlood(TobbleBloodType::Small, system);
    EXPECT_FALSE(system->IsPlaying());
    blood->on = true;
    Blood().EmitFatalBlood(TobbleBloodType::Small, system);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(DamageBloodTest, BloodAtAPointGoesToTheNearestPartOfALiveCharacter) {
    EXPECT_EQ(Blood().GetNearestTobblePart(P(E::Body).Position()), &P(E::Body));
    // Cutting a part does not take it out of the search.
    P(E::LeftFoot).Cut();
    EXPECT_EQ(Blood().GetNearestTobblePart(P(E::LeftFoot).Position()), &P(E::LeftFoot));
    // The overload for a point picks the part itself; 2 is the Small count from the table above.
    Blood().EmitBlood(TobbleBloodType::Small, P(E::Body).Position());
    EXPECT_EQ(Systems(), 2u);
    // Once the character is killed no part qualifies, even at the Body's exact position.
    Damage().KillTobble("W", nullptr, false, false);
    EXPECT_EQ(Blood().GetNearestTobblePart(P(E::Body).Position()), nullptr);
}

}  // namespace
}  // namespace TobbleTests

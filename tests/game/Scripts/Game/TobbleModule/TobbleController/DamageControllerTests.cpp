/*
 * Drives the damage controller through hits, kills, explosions, fatalities and body reactions, and
 * compares the events and coin payments with an ordered journal. Each test spawns its own
 * character with 100 health, acts on it through Damage(), and reads the journal, health and flags
 * afterwards. The journal keeps growing until it is cleared, so tests clear it when earlier
 * entries would blur the next comparison. Several checks depend on time and advance it by running
 * frames of a known length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IFatalityAnimation.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::IFatalityAnimation;
using Game::TobbleModule::TobbleDamageReaction;
using Game::TobbleModule::TobbleFace;

// A fatality that ends only when the test says so.
class StandInFatality : public IFatalityAnimation {
public:
    void Initialize(const std::shared_ptr<WeaponDamageConfig>&, const std::shared_ptr<WeaponEffectsConfig>&,
                    std::function<void()> endAction) override {
        // Only keeps the callback; the knock-out stays pending until the test calls end().
        end = std::move(endAction);
    }
    void StartFatality() override { started = true; }
    std::function<void()> end;
    bool started = false;
};

class DamageControllerTest : public DamageFixture {};

// One row of the hit table: the weapon's damage and fatality type, the state of the character
// before the hit, and the health and journal expected after it.
struct HitCase {
    const char* name;
    float damage;
    int fatalityType;
    bool immortal;
    bool afterKnockOut;
    float healthAfter;
    Journal expected;
};

TEST_F(DamageControllerTest, HitsRaiseTheirEventsAndCoinsInOrder) {
    // Damage events come before kill events. The coins follow the health actually lost: 150 damage
    // against 100 health pays 100.
    const Journal kill = {"HealthChanged", "WasDamaged W", "hit coins W 100",
                          "WasKilled W",   "kill coins W", "WasKnockedDown W"};
    // A hit of zero still raises WasDamaged and pays 0 coins, but HealthChanged is missing because
    // the health stays the same.
    const std::vector<HitCase> cases = {
        {"plain", 30.0f, 0, false, false, 70.0f, {"HealthChanged", "WasDamaged W", "hit coins W 30"}},
        {"zero damage", 0.0f, 0, false, false, 100.0f, {"WasDamaged W", "hit coins W 0"}},
        {"killing", 150.0f, 0, false, false, 0.0f, kill},
        {"immortal", 30.0f, 0, true, false, 100.0f, {}},
        {"after knock-out", 30.0f, 0, false, true, 100.0f, {}},
        // No fatality animation is built yet: every type knocks out as None.
        {"head explosion", 150.0f, 1, false, false, 0.0f, kill},
        {"tear to the bone", 150.0f, 2, false, false, 0.0f, kill},
        {"shatter skeleton", 150.0f, 3, false, false, 0.0f, kill},
    };
    for (const HitCase& hit : cases) {
        SCOPED_TRACE(hit.name);
        SpawnCurrent();
        if (hit.afterKnockOut) {
            // Runs before the journal is cleared, so the events of this knock-out do not count
            // towards the case.
            Damage().KillTobble("X", nullptr, false, true);
        }
        Damage().IsImmortal = hit.immortal;
        journal.clear();
        TestSource source("W");
        Damage().ApplyDamage(source, PlainWeapon(hit.damage, hit.fatalityType, 4), nullptr, -1.0f);
        EXPECT_EQ(journal, hit.expected);
        EXPECT_FLOAT_EQ(Damage().Health(), hit.healthAfter);
        // An immortal character also takes this branch: its health and journal stay untouched, yet
        // the hit sets the damage flags and type and plays one face reaction. After a knock-out
        // the hit is ignored altogether.
        if (!hit.afterKnockOut) {
            EXPECT_TRUE(Damage().Damaged());
            EXPECT_TRUE(Damage().JustDamaged());
            EXPECT_EQ(Damage().LastDamageType, DamageTypes::FirearmWeapon);
            EXPECT_EQ(tobble->Face()->DamageReactionsCount(), 1);
        } else {
            EXPECT_FALSE(Damage().Damaged());
            EXPECT_EQ(tobble->Face()->DamageReactionsCount(), 0);
        }
        // Each case needs full health and a reaction count of zero, so the character is dropped
        // and a frame passes before the next one is spawned.
        tobble.reset();
        RunFrame();
    }
}

TEST_F(DamageControllerTest, KnockOutSetsTheFaceDeadForGood) {
    SpawnCurrent();
    TestSource source("W");
    Damage().ApplyDamage(source, PlainWeapon(500.0f), nullptr, -1.0f);
    EXPECT_TRUE(Damage().IsKnockedDown());
    EXPECT_EQ(tobble->Face()->CurrentStateType(), TobbleFace::FaceStateTypes::Dead);
    // The knock-out has already put the face into Dead, and this later switch must not bring it
    // back.
    tobble->Face()->SetState(TobbleFace::FaceStateTypes::Silent, true);
    EXPECT_EQ(tobble->Face()->CurrentStateType(), TobbleFace::FaceStateTypes::Dead);
}

TEST_F(DamageControllerTest, EmptyingHitKnocksOutWhateverTheTriggers) {
    // The triggers choose the explosion only: a hit from 0.6 to 0 past the trigger 0.5 ends the bout.
    SpawnCurrent();
    RootData().mediumExplosionConfig.explosionTriggerInfos = {{0.75f}, {0.5f}, {0.25f}};
    TestSource source("W");
    // 100 - 40 leaves 0.6 of the health, which passes the trigger at 0.75 without a knock-out. The
    // next 60 empties the bar.
    Damage().ApplyDamage(source, PlainWeapon(40.0f), nullptr, -1.0f);
    EXPECT_FALSE(Damage().IsKnockedDown());
    Damage().ApplyDamage(source, PlainWeapon(60.0f), nullptr, -1.0f);
    EXPECT_TRUE(Damage().IsKnockedDown());
    const auto& config = RootData().mediumExplosionConfig;
    // From 0.6 the next trigger down is 0.5. Below 0.25 none is left, so 0.1 gives 0.
    EXPECT_FLOAT_EQ(config.GetNearestMediumExplosionTriggerInfo(0.6f), 0.5f);
    EXPECT_FLOAT_EQ(config.GetNearestMediumExplosionTriggerInfo(0.1f), 0.0f);
}

TEST_F(DamageControllerTest, FatalityDefersTheKnockOutAndIgnoresHitsMeanwhile) {
    auto fatality = std::make_shared<StandInFatality>();
    // Has to be set before the hit that asks for a fatality. The test and the controller share
    // this one object, which lets the test end it later.
    Controller::SetFatalityFactory([fatality](auto) { return fatality; });
    SpawnCurrent();
    TestSource source("W");
    Damage().ApplyDamage(source, PlainWeapon(150.0f, 1), nullptr, -1.0f);
    // The hit itself is reported and paid at once; the kill entries are absent until the fatality
    // ends.
    EXPECT_EQ(journal, (Journal{"HealthChanged", "WasDamaged W", "hit coins W 100", "OnFatalityStarting",
                                "fatality on"}));
    EXPECT_TRUE(fatality->started);
    EXPECT_TRUE(Damage().IsFatalityInProgress());
    EXPECT_FALSE(Damage().IsKnockedDown());
    journal.clear();
    Damage().ApplyDamage(source, PlainWeapon(10.0f), nullptr, -1.0f);
    EXPECT_TRUE(journal.empty());
    // Ending the fatality delivers the postponed entries in the same order as a direct kill.
    fatality->end();
    EXPECT_EQ(journal, (Journal{"WasKilled W", "kill coins W", "WasKnockedDown W"}));
    EXPECT_FALSE(Damage().IsFatalityInProgress());
    EXPECT_TRUE(Damage().IsKnockedDown());
}

TEST_F(DamageControllerTest, KillTobbleOnceAndOnlyCountedKillsPay) {
    SpawnCurrent();
    Damage().KillTobble("A", nullptr, false, false);
    // This call would count and pay, but the character is already down, so it adds nothing. The
    // first call was not counted, hence the lone WasKnockedDown.
    Damage().KillTobble("B", nullptr, false, true);
    EXPECT_EQ(journal, (Journal{"WasKnockedDown A"}));
}

TEST_F(DamageControllerTest, HealthSetterIgnoresAnApproximatelyEqualValue) {
    SpawnCurrent();
    // A float this close to 100 is one representable step above it, about 0.0000076, so an exact
    // comparison would have raised HealthChanged.
    Damage().SetHealth(100.00001f);
    Damage().SetHealth(100.0f);
    EXPECT_TRUE(journal.empty());
    Damage().SetHealth(99.0f);
    EXPECT_EQ(journal, (Journal{"HealthChanged"}));
    EXPECT_FLOAT_EQ(Damage().MaxHealth(), 100.0f);
}

TEST_F(DamageControllerTest, DamagedLastsTheFrameAndJustDamagedTwoTenthsAfterTheLatestHit) {
    SpawnCurrent();
    RunFrame();
    TestSource source("W");
    Damage().ApplyDamage(source, PlainWeapon(1.0f), nullptr, -1.0f);
    EXPECT_TRUE(Damage().Damaged());
    // One frame is enough to clear Damaged, while JustDamaged depends on the time passed, here
    // 0.05 s.
    RunFrame(0.05);
    EXPECT_FALSE(Damage().Damaged());
    EXPECT_TRUE(Damage().JustDamaged());
    RunFrame(0.05);
    Damage().ApplyDamage(source, PlainWeapon(1.0f), nullptr, -1.0f);
    RunFrames(3, 0.05);  // 0.15 s after the second hit, 0.25 s after the first
    EXPECT_TRUE(Damage().JustDamaged());
    // Now 0.25 s after the second hit, past the 0.2 s window that this hit restarted.
    RunFrames(2, 0.05);
    EXPECT_FALSE(Damage().JustDamaged());
}

TEST_F(DamageControllerTest, ExplodeKillCutsHidesAndUnsimulatesEveryPart) {
    SpawnCurrent();
    // Read before the explosion, to compare with the place of the bang later.
    const engine::Vector2 body = P(E::Body).Position();
    Damage().ExplodeKill(10.0f, "W", nullptr, false, true);
    for (Part* part : tobble->Skeleton()->Parts()) {
        EXPECT_EQ(part->Cuted, part->PartType() != E::Body);  // the Body has no joint to cut
        EXPECT_FALSE(part->Rigidbody()->Simulated());
        EXPECT_FALSE(part->PartTransform()->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(journal, (Journal{"WasKilled W", "kill coins W", "WasKnockedDown W"}));
    // The shipped explosion: a burst with its bang at the Body, gone once its sparks are out.
    std::vector<engine::AudioSource*> bangs;
    // The character may have audio sources of its own; the bang is told apart by the particle
    // system on the same object.
    for (auto* source : engine::Object::FindObjectsOfType<engine::AudioSource>()) {
        if (source->GetComponent<engine::ParticleSystem>() != nullptr) {
            bangs.push_back(source);
        }
    }
    ASSERT_EQ(bangs.size(), 1u);
    engine::AudioSource& source = *bangs[0];
    // The reference above must not be touched once the object is destroyed. The Ref turns false at
    // that point, so the last check goes through it.
    engine::Ref<engine::AudioSource> bang(&source);
    EXPECT_TRUE(static_cast<bool>(source.Clip()));
    EXPECT_NEAR(source.GetTransform().Position().x, body.x, 1e-4f);
    EXPECT_NEAR(source.GetTransform().Position().y, body.y, 1e-4f);
    engine::ParticleSystem& sparks = *source.GetComponent<engine::ParticleSystem>();
    RunFrame();
    EXPECT_GT(sparks.ParticleCount(), 0);
    RunFrames(60);
    EXPECT_FALSE(bang);
}

TEST_F(DamageControllerTest, BonesKillReplacesTheBonesAndThrowsEachBoneUp) {
    SpawnCurrent();
    // The prepared bones stay hidden until the kill. The pointer is kept to show that a different
    // object takes their place in RootData().
    engine::GameObject* original = RootData().bones.Get();
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->ActiveSelf());
    Damage().BonesKill(5.0f, "W", nullptr, false);
    engine::GameObject* bones = RootData().bones.Get();
    ASSERT_NE(bones, nullptr);
    EXPECT_NE(bones, original);
    EXPECT_TRUE(bones->ActiveSelf());
    ASSERT_EQ(bones->GetTransform().Children().size(), 7u);  // the shipped skull, ribs, pelvis, limbs
    // The upward velocity is read after a frame has run.
    RunFrame();
    for (engine::Transform* bone : bones->GetTransform().Children()) {
        EXPECT_GT(bone->GetGameObject().GetComponent<engine::Rigidbody2D>()->Velocity().y, 0.0f);
    }
    // This kill is not counted, so neither WasKilled nor kill coins appear; the body parts are cut
    // all the same.
    EXPECT_EQ(journal, (Journal{"WasKnockedDown W"}));
    EXPECT_TRUE(P(E::Head).Cuted);
}

TEST_F(DamageControllerTest, ExplodePartsDamagesOnlyWithADamageValueAndKillsWhenAsked) {
    SpawnCurrent();
    TestSource source("W");
    // With zero damage the part is cut and hidden, but no damage event is raised, unlike a zero
    // hit through ApplyDamage.
    Damage().ExplodeParts({&P(E::LeftShin)}, 3.0f, 0.0f, source, PlainWeapon(0.0f), false, nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(P(E::LeftShin).Cuted);
    EXPECT_FALSE(P(E::LeftShin).PartTransform()->GetGameObject().ActiveSelf());
    // No parts are listed, yet the 20 damage is dealt and paid. The kill flag then finishes the
    // character although 80 health would remain.
    Damage().ExplodeParts({}, 3.0f, 0.0f, source, PlainWeapon(20.0f), true, nullptr);
    EXPECT_EQ(journal, (Journal{"HealthChanged", "WasDamaged W", "hit coins W 20", "WasKilled W",
                                "kill coins W", "WasKnockedDown W"}));
}

// The reaction comes from the character's animation configuration (an entry for every damage kind,
// always kept): no timeline, so only its delay holds the next reaction back.
TEST_F(DamageControllerTest, BodyReactionWaitsForItsLengthAndTheDelay) {
    SpawnCurrent();
    const auto config = tobble->ConfigsContainer().TobbleAnimationsConfig().Get();
    ASSERT_NE(config, nullptr);
    // Wraps the list in a JSON object and reads it into the live configuration, so the controller
    // uses it from the next reaction on.
    const auto read = [&](const char* list) {
        const std::string text = std::string(R"({"damageReactionAnimations": )") + list + "}";
        const engine::Json json = engine::ContentReader::Parse(text, "TobbleAnimationsConfig.json");
        engine::ContentReader reader("TobbleAnimationsConfig.json", json);
        reader.Read(*config);
    };
    // 16383 has bits 0 to 13 set, which includes Default's 8192, so the entry fits whatever kind
    // of damage is asked for. Probability 1 removes chance from the test.
    read(R"([{"damageTypes": 16383, "damageReactionProbability": 1, "repeatCount": 2,
              "delayBetweenTimelines": 0.1}])");
    auto* reaction = Damage().DamageReaction();
    reaction->PlayBody();
    EXPECT_TRUE(reaction->IsBodyAnimationDisabled());
    reaction->PlayBody();
    // 4 frames of 0.02 s make 0.08 s, still inside the delay of 0.1 s. Two more reach 0.12 s and
    // release the reaction, so the delay is waited out once despite the repeat count of 2.
    RunFrames(4, 0.02);
    EXPECT_TRUE(reaction->IsBodyAnimationDisabled()) << "the second call while disabled started nothing";
    RunFrames(2, 0.02);
    EXPECT_FALSE(reaction->IsBodyAnimationDisabled());
    read("[]");  // the loaded configuration is shared with the other tests
}

}  // namespace
}  // namespace TobbleTests

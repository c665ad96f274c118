/*
 * Calls StartManipulation and EndManipulation on weapon manipulations directly and checks what
 * they did to the journal, the character's parts or a body's values. Recorder components sit where
 * a real inner manipulation would, so the journal shows which calls were passed on, in which order
 * and with or without a part. The fixture empties the journal after the character has settled,
 * which lets tests compare it with a whole expected list. Steps within a test often reuse one
 * component and build on the state left by the step before, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleManipulationComposites.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleManipulations.h"
#include "tests/game/Scripts/Game/Weapons/TobbleManipulation/ManipulationFixture.h"

namespace ManipulationTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::TobbleBodyPartsFlags;
using namespace Game::Weapons::TobbleManipulation;

// Writes its starts and ends under its object's name.
class Recorder final : public engine::ComponentT<Recorder>,
                       public ITobbleManipulation,
                       public ITobblePartManipulation {
public:
    void StartManipulation() override { Write("start " + GetGameObject().Name()); }
    void EndManipulation() override { Write("end " + GetGameObject().Name()); }
    // The part overloads add "part" or "none" to the line, so the journal tells them from the
    // plain overloads and shows whether a null part was passed on.
    void StartManipulation(TobbleSkeletonPart* part) override {
        Write("start " + GetGameObject().Name() + (part != nullptr ? " part" : " none"));
    }
    void EndManipulation(TobbleSkeletonPart* part) override {
        Write("end " + GetGameObject().Name() + (part != nullptr ? " part" : " none"));
    }
};

class ManipulationTest : public ManipulationFixture {
protected:
    void SetUp() override {
        ManipulationFixture::SetUp();
        SpawnCharacter();
        // The character gets a short time to settle before a test touches its parts.
        Run(0.2);
        // Anything written while spawning and settling is dropped; without this the comparisons
        // with whole journals would fail on leftover lines.
        journal.clear();
    }
    // The name given here is what appears in the journal, so recorders used in one test need
    // different names to be told apart.
    engine::GameObject* Recording(const char* name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = Create(name, parent);
        object->AddComponent<Recorder>();
        return object;
    }
    // False also covers a part with no data component or no return torque at all, so a false
    // result alone does not prove that a torque was switched off.
    static bool Torque(const TobbleSkeletonPart& part) {
        const auto* data = part.PartDataComponent();
        return data != nullptr && data->returnTorque && data->returnTorque->Enabled();
    }
};

// The single start counts nested requests (an end at 0 goes to -1), the collections call in array
// order, the part filter passes by flag.
TEST_F(ManipulationTest, CountingCollectionsAndPartFilters) {
    auto* single = Create("Single")->AddComponent<WeaponTobbleSingleStartManipulation>();
    single->manipulationObject = Recording("Inner");
    single->StartManipulation();
    // The count goes to 1 on the first start, which reaches Inner, to 2 on this one and back to 1
    // on the end below. Inner has then seen one start and no end.
    single->StartManipulation();
    single->EndManipulation();
    EXPECT_EQ(journal, (Journal{"start Inner"}));
    // From 1 to 0, which ends Inner; the extra end that follows takes the count to -1 without
    // ending Inner a second time.
    single->EndManipulation();
    single->EndManipulation();
    EXPECT_EQ(single->ManipulationRequestCount(), -1);
    // Only a count that rises to 1 starts Inner. From -1 this start reaches just 0, so one end too
    // many costs the next start its effect.
    single->StartManipulation();
    EXPECT_EQ(single->ManipulationRequestCount(), 0);
    EXPECT_EQ(journal, (Journal{"start Inner", "end Inner"})) << "the start after -1 starts nothing";

    journal.clear();
    auto* collection = Create("All")->AddComponent<WeaponTobbleManipulationCollection>();
    // The middle object has no manipulation on it: the collection must pass over it and still
    // reach B.
    collection->manipulationObjects = {Recording("A"), Create("Empty"), Recording("B")};
    collection->StartManipulation();
    collection->EndManipulation();
    EXPECT_EQ(journal, (Journal{"start A", "start B", "end A", "end B"}));

    struct Case {
        TobbleBodyPartsFlags flags;
        int passed;
    };
    for (const Case c : {Case{TobbleBodyPartsFlags::Whole, 12}, Case{TobbleBodyPartsFlags::None, 0},
                         Case{TobbleBodyPartsFlags::Head, 1}}) {
        // Each passed start writes one line, so with an empty journal at the head of each case its
        // size is the number of parts let through.
        journal.clear();
        auto* filter = Create("Filter")->AddComponent<WeaponTobblePartActionHandler>();
        filter->flags = c.flags;
        filter->tobbleManipulationObjects = Recording("Whole");
        // Every part of the skeleton is offered to the filter, so the expected 12 for Whole is the
        // full set and 1 for Head shows that the other parts were held back.
        for (TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
            filter->StartManipulation(part);
        }
        EXPECT_EQ(static_cast<int>(journal.size()), c.passed) << static_cast<int>(c.flags);
    }
}

// The director makes one copy per part under the template's parent, ignores a second start and an
// end it never started, logs an end without a part, and destroys the copy at the end.
TEST_F(ManipulationTest, TheDirectorKeepsOneCopyPerPart) {
    engine::GameObject* holder = Create("Holder");
    auto* director = holder->AddComponent<WeaponTobblePartManipulationPrototypeDirector>();
    // The template is itself a child of the holder. The child count below is therefore 2 with one
    // copy alive and 1 once the copy is gone.
    director->partManipulation = Recording("Proto", &holder->GetTransform());
    TobbleSkeletonPart* head = &P(TobbleBodyPartsEnum::Head);
    TobbleSkeletonPart* body = &P(TobbleBodyPartsEnum::Body);
    director->StartManipulation(head);
    director->StartManipulation(head);
    // The Body was never started, so this end must leave the Head's copy alone, as must the null
    // end after it.
    director->EndManipulation(body);
    director->EndManipulation(nullptr);
    EXPECT_EQ(director->ActiveCount(), 1u);
    // The one line carries the clone's name: the copy was started, the template itself was not.
    EXPECT_EQ(journal, (Journal{"start Proto(Clone) part"}));
    EXPECT_EQ(holder->GetTransform().ChildCount(), 2u);
    director->EndManipulation(head);
    // A step is run before the children are counted, so that a destruction put off to the end of
    // the frame has been carried out.
    Run(0.02);
    EXPECT_EQ(journal.back(), "end Proto(Clone) part");
    EXPECT_EQ(director->ActiveCount(), 0u);
    EXPECT_EQ(holder->GetTransform().ChildCount(), 1u);
}

// Detaching the Body takes the whole skeleton: every part disabled, the rest without return torque;
// the end puts it all back even after the list changed. A shoulder comes off cut, its forearm with it.
TEST_F(ManipulationTest, DetachingTheBodyTakesTheWholeSkeletonAndTheEndPutsItBack) {
    auto* detach = Create("Detach")->AddComponent<WeaponTobblePartDetach>();
    // This plain weapon does not list the Body as detachable, so the first start must change
    // nothing.
    detach->damageConfig = PlainWeapon(1.0f)->DamageConfig();
    detach->StartManipulation(&P(TobbleBodyPartsEnum::Body));
    EXPECT_TRUE(P(TobbleBodyPartsEnum::Body).PartEnabled) << "not listed: stays";
    // In the list 0 is the Body; further down 2 is the left shoulder.
    detach->damageConfig = Weapon(R"({"damageConfig": {"detachableParts": [0]}})")->DamageConfig();
    detach->StartManipulation(&P(TobbleBodyPartsEnum::Body));
    for (const TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
        EXPECT_FALSE(part->PartEnabled);
        // The Body is the root: its cut has no joint to take off.
        EXPECT_FALSE(part->Cuted) << static_cast<int>(part->PartType());
        if (part->PartType() != TobbleBodyPartsEnum::Body) {
            EXPECT_FALSE(Torque(*part));
        }
    }
    // Back to the config under which a start did nothing. The end must therefore undo what the
    // start did, not look the part up in the current list.
    detach->damageConfig = PlainWeapon(1.0f)->DamageConfig();
    detach->EndManipulation(&P(TobbleBodyPartsEnum::Body));
    for (const TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
        EXPECT_TRUE(part->PartEnabled);
        EXPECT_FALSE(part->Cuted);
    }
    // Torque is true only for an enabled one, so this shows that the Head has a return torque and
    // that the end switched it on again after the loop above found it off.
    EXPECT_TRUE(Torque(P(TobbleBodyPartsEnum::Head)));

    detach->damageConfig = Weapon(R"({"damageConfig": {"detachableParts": [2]}})")->DamageConfig();
    detach->StartManipulation(&P(TobbleBodyPartsEnum::LeftShoulder));
    // Only the part at the cut is marked as cut. The forearm hanging from it is disabled and loses
    // its torque but keeps its own joint uncut, and the Head, which does not hang from the
    // shoulder, stays enabled.
    EXPECT_TRUE(P(TobbleBodyPartsEnum::LeftShoulder).Cuted);
    EXPECT_FALSE(P(TobbleBodyPartsEnum::LeftForearm).Cuted);
    EXPECT_FALSE(P(TobbleBodyPartsEnum::LeftForearm).PartEnabled);
    EXPECT_FALSE(Torque(P(TobbleBodyPartsEnum::LeftForearm)));
    EXPECT_TRUE(P(TobbleBodyPartsEnum::Head).PartEnabled);
}

// Part damage stays within 0..value when randomised and starts the kill manipulation only on the
// hit that leaves the part dead.
TEST_F(ManipulationTest, PartDamageStartsTheKillOnTheKillingHitOnly) {
    auto* damage = Create("Damage")->AddComponent<WeaponTobblePartDamage>();
    engine::GameObject* kill = Recording("Kill");
    damage->partKillManipulation = kill->GetComponent<Recorder>();
    damage->damageValue = 10.0f;
    damage->randomizeDamage = true;
    TobbleSkeletonPart& head = P(TobbleBodyPartsEnum::Head);
    // Kept as a reference, so each read below sees the health after the latest hit.
    auto& health = head.DamageController();
    for (int i = 0; i < 5; ++i) {
        const float before = health.CurrentHealth();
        damage->StartManipulation(&head);
        // The range is checked only while more health is left than the largest hit of 10 can take,
        // so no hit measured here can be the killing one.
        if (before > 10.0f) {
            EXPECT_GE(before - health.CurrentHealth(), 0.0f);
            EXPECT_LE(before - health.CurrentHealth(), 10.0f);
        }
    }
    damage->randomizeDamage = false;
    damage->damageValue = 1000.0f;
    // If the Head is still alive, the first hit of 1000 kills it. The second finds it dead and
    // must not start the kill again, hence a single journal line for both.
    damage->StartManipulation(&head);
    damage->StartManipulation(&head);
    EXPECT_FALSE(health.IsAlive());
    EXPECT_EQ(journal, (Journal{"start Kill part"}));
}

// A killer outside any weapon (no id, so no record) kills nothing; it still sets the respawn flag.
TEST_F(ManipulationTest, AKillerWithoutAWeaponRecordKillsNothing) {
    auto* killer = Create("Killer")->AddComponent<WeaponTobbleKiller>();
    killer->isAnimatedRespawn = true;
    killer->StartManipulation();
    // The flag is set by the same call that fails to kill, so it does not depend on the kill going
    // through.
    EXPECT_TRUE(tobble->AnimatedRespawn);
    EXPECT_FALSE(Damage().IsKnockedDown());
}

// Two parts on one effect manipulation: the end stops only the second effect; a part without a
// matching effect is skipped.
TEST_F(ManipulationTest, TheEffectManipulationEndsTheLastEffectAndTheDragChangeRestores) {
    engine::GameObject* holder = Create("Effects");
    engine::GameObject* spark = Create("Spark");
    // Inactive, so the template does not play by itself; the effects checked below are the ones
    // the manipulation starts.
    spark->SetActive(false);
    auto* system = spark->AddComponent<engine::ParticleSystem>();
    auto* collection = holder->AddComponent<WeaponTobblePartParticleSystemEffectCollection>();
    // One entry serves two parts. The LeftFoot matches no entry, so its start leaves Effect()
    // null.
    collection->effects.push_back({TobbleBodyPartsFlags::Head | TobbleBodyPartsFlags::Body, system});
    auto* effect = holder->AddComponent<WeaponTobblePartParticleSystemEffect>();
    effect->StartManipulation(&P(TobbleBodyPartsEnum::LeftFoot));
    EXPECT_EQ(effect->Effect(), nullptr);
    effect->StartManipulation(&P(TobbleBodyPartsEnum::Head));
    engine::ParticleSystem* first = effect->Effect();
    effect->StartManipulation(&P(TobbleBodyPartsEnum::Body));
    engine::ParticleSystem* second = effect->Effect();
    // Both parts match the same entry, yet each start must give its own particle system; with a
    // shared one, the end could not stop one and leave the other playing.
    ASSERT_TRUE(first != nullptr && second != nullptr && first != second);
    effect->EndManipulation(&P(TobbleBodyPartsEnum::Body));
    // The second start replaced the first effect in Effect(), so the end no longer reaches the
    // first and it plays on.
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());

    auto* drag = holder->AddComponent<WeaponTobblePartRigidbodyParametersModifier>();
    drag->partRigidbodyParametersCollection.push_back({TobbleBodyPartsFlags::Body, true, 7.0f});
    engine::Rigidbody2D& body = Must(P(TobbleBodyPartsEnum::Body).Rigidbody());
    // Read before the start overwrites it: the end must bring back this value, whatever the body
    // was set up with.
    const float before = body.Drag();
    drag->StartManipulation(&P(TobbleBodyPartsEnum::Body));
    EXPECT_FLOAT_EQ(body.Drag(), 7.0f);
    drag->EndManipulation(&P(TobbleBodyPartsEnum::Body));
    EXPECT_FLOAT_EQ(body.Drag(), before);
}

}  // namespace
}  // namespace ManipulationTests

/*
 * Checks the marks that damage leaves on a body part, from the hit that reveals them to their
 * fading and removal. Hits count down per key, and a countdown that runs out shows a mark under a
 * root made for that key. Other tests cover tearing-off marks, which appear on both sides of a
 * joint, the destruction of finished marks and a spawner that places marks at given points under a
 * limit. Most of them read the result from the scene tree and from two event counters.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders/Damage/DamageContent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Templates.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePositionedMarksSpawner.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"

namespace TobbleTests {
namespace {

using Common::Events::CommonEvents;
using Game::TobbleModule::MarkGroupType;
using Game::TobbleModule::TobbleBloodType;
using Game::TobbleModule::TobbleDamageMarks;
using Game::TobbleModule::Components::TobbleDamageMarkFade;
using Game::TobbleModule::Components::TobblePositionedMarksSpawner;

class DamageMarksTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        SpawnCurrent();
        // The handlers only count. Tests compare the counters before and after a hit, or reset
        // them, because they run on through the whole test.
        Basement::GEvent::Attach(CommonEvents::partMarkApplied, [this](const std::any&) { ++applied; });
        Basement::GEvent::Attach(CommonEvents::partTearingOffMarkApplied,
                                 [this](const std::any&) { ++tornOff; });
    }

    static const engine::GameObject* Set(const char* path) { return engine::Templates::Load(path); }
    // The search includes inactive objects, and each mark's own active flag then decides. A mark
    // under an inactive parent still counts as visible here.
    static int Visible(engine::Transform* root) {
        int count = 0;
        for (auto* mark : root->GetGameObject().GetComponentsInChildren<TobbleDamageMarkFade>(true)) {
            count += mark->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return count;
    }
    // Throws when the group has no live root, so a test that looks before the group exists fails
    // with a clear error.
    engine::Transform& Root(E type, MarkGroupType group) const {
        engine::Transform* found = P(type).DamageMarks().RootGroups.at(group).Get();
        if (found == nullptr) {
            throw std::logic_error("no group root");
        }
        return *found;
    }
    // Returns the root of the first key used in the group, so it is meaningful only while the test
    // knows which key came first.
    static engine::Transform& First(engine::Transform& group) {
        if (group.Children().empty()) {
            throw std::logic_error("no mark root");
        }
        return *group.Children()[0];
    }

    int applied = 0;
    int tornOff = 0;
};

// A key starts at 10 and each hit takes 3: 7, 4, 1, and the fourth hit passes zero, so ceil(10 /
// 3) = 4 hits make a reveal. The countdown then starts again at the full 10 without carrying the
// rest over, which puts the next reveals at hits 8 and 12.
TEST_F(DamageMarksTest, KeyRevealsOnEveryCeilOfHealthOverDamageHits) {
    TobbleDamageMarks& marks = P(E::Head).DamageMarks();
    std::vector<int> reveals;
    for (int hit = 1; hit <= 12; ++hit) {
        const int before = applied;
        marks.Damage(MarkGroupType::SimpleDamageMarks, "MarkData W", 3,
                     Set(Content::DamageContent::BruiseMarks), engine::Color::White());
        if (applied > before) {
            reveals.push_back(hit);
        }
    }
    EXPECT_EQ(reveals, (std::vector<int>{4, 8, 12}));
    // The head's groups hang under its third additional root; the key's root is made once.
    engine::Transform& group = Root(E::Head, MarkGroupType::SimpleDamageMarks);
    EXPECT_EQ(group.Parent(), Data(E::Head).additionalRoots[2].Get());
    ASSERT_EQ(group.Children().size(), 1u);
    // One child after three reveals shows that the key's root is reused and not made again for
    // each mark.
    engine::Transform* keyRoot = &First(group);
    EXPECT_EQ(keyRoot->GetGameObject().Name(), "HeadMarkData W");
    EXPECT_NEAR(keyRoot->LocalScale().x, 1.0f / 0.9f, 1e-5f);
    EXPECT_GE(Visible(keyRoot), 1);
    // Another weapon counts on its own.
    marks.Damage(MarkGroupType::SimpleDamageMarks, "MarkData V", 3, Set(Content::DamageContent::BruiseMarks),
                 engine::Color::White());
    // The first hit of the new key leaves 10 - 3 = 7, while the old key stands at 10 because hit
    // 12 has just revealed and reset it.
    EXPECT_FLOAT_EQ(*marks.Countdown("MarkData V"), 7.0f);
    EXPECT_FLOAT_EQ(*marks.Countdown("MarkData W"), 10.0f);
}

TEST_F(DamageMarksTest, BloodKeysWaitForTheBloodSwitch) {
    blood->on = false;
    TobbleDamageMarks& marks = P(E::Body).DamageMarks();
    marks.Damage(MarkGroupType::BloodSpotMarks, "BloodMarkData W", 3,
                 Set(Content::DamageContent::BloodSpotMarks), engine::Color::White());
    marks.Damage(MarkGroupType::SimpleDamageMarks, "MarkData W", 3, Set(Content::DamageContent::BruiseMarks),
                 engine::Color::White());
    // With blood off, the hit is dropped before it is counted, so the key has no countdown at all.
    // The bruise key beside it goes down to 7 as usual.
    EXPECT_EQ(marks.Countdown("BloodMarkData W"), nullptr);
    EXPECT_FLOAT_EQ(*marks.Countdown("MarkData W"), 7.0f);
}

TEST_F(DamageMarksTest, RevealedMarkStaysThenFadesAndResetHidesTheRest) {
    TobbleDamageMarks& marks = P(E::Body).DamageMarks();
    // A damage of 20 is more than the full countdown of 10, so this single hit reveals a mark.
    marks.Damage(MarkGroupType::SimpleDamageMarks, "MarkData W", 20, Set(Content::DamageContent::BruiseMarks),
                 engine::Color::White());
    engine::Transform* keyRoot = &First(Root(E::Body, MarkGroupType::SimpleDamageMarks));
    EXPECT_EQ(Visible(keyRoot), 1);
    RunFrames(48, 0.1);  // 4.8 s: still staying
    EXPECT_EQ(Visible(keyRoot), 1);
    RunFrames(24, 0.1);  // 7.2 s: stayed 5 s and faded 2 s
    EXPECT_EQ(Visible(keyRoot), 0);
    // A faded mark does not use up its key: the same hit shows one again, which gives Reset
    // something to hide.
    marks.Damage(MarkGroupType::SimpleDamageMarks, "MarkData W", 20, Set(Content::DamageContent::BruiseMarks),
                 engine::Color::White());
    EXPECT_EQ(Visible(keyRoot), 1);
    marks.Reset();
    EXPECT_EQ(Visible(keyRoot), 0);
    // Reset hides the marks but leaves the key's root in place under its group.
    EXPECT_EQ(keyRoot->Parent(), &Root(E::Body, MarkGroupType::SimpleDamageMarks));
}

TEST_F(DamageMarksTest, AFinishedMarkGoesThroughItsDestroyerOrDirectlyWithoutOne) {
    struct Case {
        const char* name;
        bool withDestroyer;
        int framesAfterFinishToGo;  // 0.1 s frames
    };
    for (const Case& c : {Case{"with a destroyer of delay 1 s", true, 10}, Case{"without one", false, 0}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = Create("Mark");
        auto* mark = object->AddComponent<TobbleDamageMarkFade>();
        // The mark stays for 0.5 s, so the six frames of 0.1 s below take it past its end.
        mark->markStayTime = 0.5f;
        mark->destroySceneObjectOnFinish = true;
        int preDestroy = 0;
        if (c.withDestroyer) {
            auto* destroyer = object->AddComponent<Common::Destroyer::CommonSceneObjectDestroyer>();
            destroyer->delay = 1.0f;
            destroyer->OnPreDestroySceneObject += [&preDestroy](engine::GameObject*) { ++preDestroy; };
            mark->sceneObjectDestroyer = destroyer;
        }
        // The handle turns false once the object is destroyed, so it can still be asked when the
        // raw pointer may no longer be used.
        engine::Ref<engine::GameObject> handle(object);
        mark->Initialize();
        mark->ApplyDamage();
        RunFrames(6, 0.1);  // finished: hidden
        // With a destroyer the object has to be alive here, because the next lines use the raw
        // pointer. Without one it may already be gone, and only the handle is read.
        ASSERT_TRUE(handle || !c.withDestroyer);
        if (c.withDestroyer) {
            EXPECT_FALSE(object->ActiveSelf());
            // Eight frames add 0.8 s, still inside the 1 s delay, so the object must exist. Three
            // more make 1.1 s, by which time it is gone and its pre-destroy event has come exactly
            // once.
            RunFrames(c.framesAfterFinishToGo - 2, 0.1);
            EXPECT_TRUE(handle) << "the destroyer's delay runs from the finish";
            RunFrames(3, 0.1);
            EXPECT_EQ(preDestroy, 1);
        }
        EXPECT_FALSE(handle);
    }
}

// One row of the tearing-off test. The flags killPart and detachable are the conditions put in
// place, and revealed is the outcome expected from them.
struct TearCase {
    const char* name;
    Game::TobbleModule::TobbleBodyPartsEnum part;
    bool killPart;
    bool detachable;
    bool revealed;
};

TEST_F(DamageMarksTest, TearingOffMarksNeedADeadDetachablePartWithAParent) {
    const std::vector<TearCase> cases = {
        {"alive limb", E::LeftShin, false, true, false},
        {"dead but not detachable", E::LeftShin, true, false, false},
        {"dead detachable limb", E::LeftShin, true, true, true},
        {"the body has no parent", E::Body, true, true, false},
    };
    for (const TearCase& tear : cases) {
        SCOPED_TRACE(tear.name);
        // Each case gets a new character, since a killed part or a shown mark would carry over
        // into the next row.
        SpawnCurrent();
        tornOff = 0;
        if (tear.killPart) {
            P(tear.part).DamageController().Kill();
        }
        // The list names parts by number and covers both parts the table tries. The body is
        // therefore dead and detachable in its row, and only the missing parent keeps its mark
        // away.
        auto weapon = Weapon(tear.detachable ? R"({"damageConfig": {"detachableParts": [0, 7]}})"
                                             : R"({"damageConfig": {}})");
        const auto& damage = *weapon->DamageConfig();
        P(tear.part).DamageMarks().TearingOffDamage(
            TobbleBloodType::Small, MarkGroupType::SimpleDamageMarks, damage, "TearingOffMarkData W", 1,
            Set(Content::DamageContent::TearingOffMarks), engine::Color::White());
        EXPECT_EQ(tornOff, tear.revealed ? 1 : 0);
        if (tear.revealed) {
            // The joint between shin and thigh is torn, so the hit on the shin also puts a mark on
            // its parent, the thigh, under a root named after the thigh.
            engine::Transform* stump = &First(Root(E::LeftThigh, MarkGroupType::SimpleDamageMarks));
            EXPECT_EQ(stump->GetGameObject().Name(), "LeftThighTearingOffMarkData W");
            EXPECT_EQ(Visible(stump), 1);  // only the mark of this joint
            engine::Transform* own = &First(Root(E::LeftShin, MarkGroupType::SimpleDamageMarks));
            EXPECT_EQ(Visible(own), 1);
            // Blood flows from the parent's stump only.
            auto* gush = stump->GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true);
            ASSERT_NE(gush, nullptr);
            EXPECT_TRUE(gush->IsPlaying());
            for (auto* other : own->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
                EXPECT_FALSE(other->IsPlaying());
            }
        }
        // The old character is dropped and a frame run before the next case spawns, so that two
        // characters do not share the scene.
        tobble.reset();
        RunFrame();
    }
}

TEST_F(DamageMarksTest, PositionedSpawnerKeepsItsLimitAndPlacesUnrotatedMarks) {
    engine::GameObject* host = Create("Spawner");
    auto* spawner = host->AddComponent<TobblePositionedMarksSpawner>();
    spawner->maxCountOnPart = 3;
    // Random rotation is switched on, yet the marks are expected unrotated: a w of 1 in the check
    // below is the identity rotation.
    spawner->isRandomRotation = true;
    // With no fade time, a replaced mark has no fade-out to wait for.
    spawner->fadeOutDuration = 0.0f;
    RunFrame();
    engine::GameObject* decal = Create("Decal");
    decal->AddComponent<engine::SpriteRenderer>();
    // Four marks at x = 0, 1, 2 and 3 meet a limit of three, so the fourth pushes out the one at 0
    // and leaves 1, 2 and 3.
    for (int i = 0; i < 4; ++i) {
        spawner->AddMark({static_cast<float>(i), 0.0f}, decal);
    }
    ASSERT_EQ(spawner->Marks().size(), 3u);
    EXPECT_FLOAT_EQ(spawner->Marks()[0]->GetTransform().LocalPosition().x, 1.0f);  // the oldest went
    for (const auto& mark : spawner->Marks()) {
        EXPECT_FLOAT_EQ(mark->GetTransform().LocalRotation().w, 1.0f);
    }
    // Now the closest mark makes room instead of the oldest. From 2.9 the distances are 1.9, 0.9
    // and 0.1, so the mark at 3 goes and the new one joins at the end; by age the mark at 1 would
    // have gone.
    spawner->shouldRemoveNearest = true;
    spawner->AddMark({2.9f, 0.0f}, decal);
    ASSERT_EQ(spawner->Marks().size(), 3u);
    EXPECT_FLOAT_EQ(spawner->Marks()[0]->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(spawner->Marks()[1]->GetTransform().LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(spawner->Marks()[2]->GetTransform().LocalPosition().x, 2.9f);
}

}  // namespace
}  // namespace TobbleTests

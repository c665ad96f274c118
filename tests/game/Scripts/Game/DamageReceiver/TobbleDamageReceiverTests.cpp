/*
 * Follows a hit from the receiver on a character's part to its effects: damage, marks, blood and
 * torn-off parts. Helpers build weapons from small JSON configs, and a test passes one with a
 * named source to the receiver of a part. The fixture's journal lists the health, damage and coin
 * events in order, while the part's countdowns show which marks were counted. Source names matter,
 * since they appear in the journal, in the countdown keys and in the names of mark objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Builders/Damage/DamageContent.h"
#include "engine/base/Log.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponFoodObject.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponTobblePartDamage.h"
#include "game/Scripts/Game/DamageReceiver/TobbleDamageReceivers/TobbleDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageUtils.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleEat.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"

namespace TobbleTests {
namespace {

using Game::DamageReceiver::IWeaponBloodSettingsHandler;
using Game::DamageReceiver::IWeaponTobblePartDamage;
using Game::DamageReceiver::WeaponDamageUtils;
using Game::DamageReceiver::TobbleDamageReceivers::TobbleDamageReceiver;

// Notes the type of each part asked to bleed, in call order, so a test can check both the part and
// the number of calls.
class RecordingBlood : public IWeaponBloodSettingsHandler {
public:
    void EmitBlood(Game::TobbleModule::Parts::TobbleSkeletonPart& part) override {
        parts.push_back(part.PartType());
    }
    std::vector<Game::TobbleModule::TobbleBodyPartsEnum> parts;
};

// Notes the target and also deals it real damage of 1000, because the tearing-off test looks at
// the stump marks that appear on the neighbouring part afterwards.
class KillingPartDamage : public IWeaponTobblePartDamage {
public:
    void StartManipulation(Game::TobbleModule::Parts::TobbleSkeletonPart& part) override {
        targets.push_back(part.PartType());
        part.DamageController().Damage(1000.0f);
    }
    std::vector<Game::TobbleModule::TobbleBodyPartsEnum> targets;
};

// Stands in for an edible weapon object.
class FoodStandIn : public engine::ComponentT<FoodStandIn>, public Game::DamageReceiver::IWeaponFoodObject {};

// The receivers on the character's parts, with the fixture's journal of damage and coins.
class TobbleDamageReceiverTest : public DamageFixture {
protected:
    // The base set-up has to come first; the character is then spawned, so each test starts with
    // one.
    void SetUp() override {
        DamageFixture::SetUp();
        SpawnCurrent();
    }
    // Throws when the part has no receiver, which ends the test with a readable message instead of
    // a null dereference.
    TobbleDamageReceiver& Receiver(E type) const {
        auto* receiver = Data(type).GetGameObject().GetComponent<TobbleDamageReceiver>();
        if (receiver == nullptr) {
            throw std::logic_error("a part without receiver");
        }
        return *receiver;
    }
    // Builds a weapon with a plain damage of 10 and a force table that gives 50 from coefficient
    // 100 on; the coin amounts expected below come from these two numbers. The argument is pasted
    // between the brackets of the mark list, so it is either empty or one or more records joined
    // by commas.
    static std::string Marked(const char* marks) {
        return std::string(R"({"damageConfig": {"damageValue": 10, "detachableParts": [7],)") +
               R"( "damageValuesByForce": {"list": [{"key": 100, "value": 50}]}, "markDataDict": {"list": [)" +
               marks + "]}}}";
    }
    // One entry for the mark list. Its markDamage of 3 is the step by which a hit lowers the
    // countdown.
    static std::string Record(const char* id, const char* setTemplate) {
        return std::string(R"({"key": ")") + id +
               R"(", "value": {"markDamage": 3, "damageMarksSetTemplate": ")" + setTemplate + R"("}})";
    }
    // Gives -1 for a key that was never counted, so a missing mark shows up as a failed
    // comparison.
    float Countdown(E type, const std::string& key) const {
        const float* left = P(type).DamageMarks().Countdown(key);
        return left != nullptr ? *left : -1.0f;
    }
};

// The table lookup: the last key at or below the coefficient wins, the first value below the first
// key or where the remembered value is 0; the damage value then falls back to the plain value only for
// -1 and never exceeds health.
TEST_F(TobbleDamageReceiverTest, WeaponDamageValueWalksItsTableAndNeverExceedsHealth) {
    auto ascending = Weapon(R"({"damageConfig": {"damageValue": 7, "damageValuesBySpeed": {"list": [
        {"key": 10, "value": 5}, {"key": 20, "value": 8}, {"key": 40, "value": 12}]}}})");
    auto withZero = Weapon(R"({"damageConfig": {"damageValue": 7, "damageValuesBySpeed": {"list": [
        {"key": 5, "value": 3}, {"key": 10, "value": 0}, {"key": 20, "value": 8}]}}})");
    struct Case {
        const WeaponDamageUtils::DamageTable* table;
        const Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig* weapon;
        float coeff, lookup, damage;
    };
    // These point into the two weapons' configs, so ascending and withZero must stay alive while
    // the cases run.
    const auto* a = &ascending->DamageConfig()->DamageValuesBySpeed();
    const auto* z = &withZero->DamageConfig()->DamageValuesBySpeed();
    // At 15 the last key reached is 10, giving 5; 100 runs to the end and gives 12; 3 is under the
    // first key and takes the first value, 5. In the second table 12 stops at key 10, whose value
    // is 0, so the first value 3 is used, while 25 goes on to 8. For -1 the lookup still says 5,
    // but the damage is the plain 7.
    const Case cases[] = {
        {a, ascending.get(), 15.0f, 5.0f, 5.0f},    {a, ascending.get(), 20.0f, 8.0f, 8.0f},
        {a, ascending.get(), 100.0f, 12.0f, 12.0f}, {a, ascending.get(), 3.0f, 5.0f, 5.0f},
        {a, ascending.get(), -1.0f, 5.0f, 7.0f},    {z, withZero.get(), 12.0f, 3.0f, 3.0f},
        {z, withZero.get(), 25.0f, 8.0f, 8.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WeaponDamageUtils::GetDamageByPhysicsCoeff(*c.table, c.coeff), c.lookup) << c.coeff;
        EXPECT_FLOAT_EQ(WeaponDamageUtils::GetDamageValue(*c.weapon, 100.0f, c.coeff), c.damage) << c.coeff;
    }
    // The table gives 12 at 100, but only 4 health is left, so the damage is 4.
    EXPECT_FLOAT_EQ(WeaponDamageUtils::GetDamageValue(*ascending, 4.0f, 100.0f), 4.0f);
}

TEST_F(TobbleDamageReceiverTest, PlainDamageIgnoresTheCoefficientWhileExplosionsUseIt) {
    ASSERT_NE(Data(E::Head).GetGameObject().GetComponent<TobbleDamageReceiver>(), nullptr);
    auto weapon = Weapon(Marked(""));
    TestSource source("W");
    // The coefficient 500 is above the table's key of 100. The plain hit still pays 10, as does
    // the fire, which takes no coefficient; the explosion alone reads the table and pays 50.
    Receiver(E::Head).ApplyDamage(source, weapon, 500.0f);
    Receiver(E::Head).ApplyFireDamage(source, weapon);
    Receiver(E::Head).ApplyExplosiveDamage(source, weapon, 500.0f);
    EXPECT_EQ(journal,
              (Journal{"HealthChanged", "WasDamaged W", "hit coins W 10", "HealthChanged", "WasDamaged W",
                       "hit coins W 10", "HealthChanged", "WasDamaged W", "hit coins W 50"}));
}

TEST_F(TobbleDamageReceiverTest, GuardStopsOnAKnockedOutCharacterAndCutPartsTakeNoDamage) {
    auto weapon = Weapon(Marked(""));
    TestSource source("W");
    P(E::LeftFoot).Cut();
    Receiver(E::LeftFoot).ApplyDamage(source, weapon, -1.0f);
    EXPECT_TRUE(journal.empty());
    Damage().KillTobble("X", nullptr, false, false);
    // The knock-out may write to the journal itself, so it is emptied before the guard is checked.
    journal.clear();
    Receiver(E::Head).ApplyDamage(source, weapon, -1.0f);
    // The guard holds for wall marks too, although a wall mark does reach a cut part while the
    // character is still up.
    Receiver(E::Head).ApplyWallDamageMark(source, weapon, nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TobbleDamageReceiverTest, FoodHittingAPartThatEatsIsNoDamage) {
    using Game::TobbleModule::Components::TobbleEat;
    struct Case {
        const char* name;
        E part;  // the head eats (the template's eating component, or one added), the body does not
        bool food;
        bool damaged;
    };
    auto weapon = Weapon(Marked(""));
    TestSource source("Soda");
    for (const Case& c : {Case{"no food on the eating head", E::Head, false, true},
                          Case{"food on the body, which does not eat", E::Body, true, true},
                          Case{"food on the eating head", E::Head, true, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh character for each case, so that food or an eating component added in one does
        // not carry over to the next.
        SpawnCurrent();
        journal.clear();
        engine::GameObject& object = Data(c.part).GetGameObject();
        // Adds the eating component only where the head lacks one. The assertion below then
        // confirms the set-up, so a wrong result can't come from a body that eats or a head that
        // doesn't.
        if (c.part == E::Head && object.GetComponent<TobbleEat>() == nullptr) {
            object.AddComponent<TobbleEat>();
        }
        ASSERT_EQ(object.GetComponent<TobbleEat>() != nullptr, c.part == E::Head);
        if (c.food) {
            object.AddComponent<FoodStandIn>();
        }
        Receiver(c.part).ApplyPhysObjectDamage(source, weapon, -1.0f);
        // Any journal entry counts as damage; food on the eating head must leave none.
        EXPECT_EQ(!journal.empty(), c.damaged);
        // Releases the character and runs a frame before the next case spawns its own.
        tobble.reset();
        RunFrame();
    }
}

TEST_F(TobbleDamageReceiverTest, MarksAndBloodCountDownTheirKeysOnTheHitPart) {
    auto weapon = Weapon(Marked((Record("MarkData", Content::DamageContent::BruiseMarks) + ", " +
                                 Record("BloodMarkData", Content::DamageContent::BloodSpotMarks))
                                    .c_str()));
    TestSource source("W");
    RecordingBlood handler;
    Receiver(E::Body).ApplyDamageMark(source, weapon, nullptr);
    Receiver(E::Body).ApplyBlood(source, weapon, &handler);
    // The key is the record's name, a space and the source's name. One hit takes 3 off a countdown
    // of 10 and leaves 7; the blood record is counted twice, so 10 - 3 - 3 leaves 4.
    EXPECT_FLOAT_EQ(Countdown(E::Body, "MarkData W"), 7.0f);
    EXPECT_FLOAT_EQ(Countdown(E::Body, "BloodMarkData W"), 4.0f);  // once by the marks, once by the blood
    EXPECT_EQ(handler.parts, (std::vector<E>{E::Body}));
    // Opened just before the call without a handler, so the message found must come from that
    // call.
    engine::ScopedLogCapture capture;
    Receiver(E::Body).ApplyBlood(source, weapon, nullptr);
    EXPECT_TRUE(capture->Contains("W has no blood handler!"));
}

TEST_F(TobbleDamageReceiverTest, MissingMarkRecordsCostTheMarkButNotTheDamageOrTheBlood) {
    auto weapon = Weapon(Marked(""));
    TestSource source("W");
    RecordingBlood handler;
    engine::ScopedLogCapture capture;
    Receiver(E::Head).ApplyWallDamageMark(source, weapon, nullptr);
    Receiver(E::Head).ApplyBlood(source, weapon, &handler);
    Receiver(E::Head).ApplyBlood(source, weapon, &handler);
    // The single damage entry comes from the wall mark. Neither blood call damages the part, yet
    // both reach the handler.
    EXPECT_EQ(journal, (Journal{"HealthChanged", "WasDamaged W", "hit coins W 10"}));
    EXPECT_EQ(handler.parts.size(), 2u);
    // Three calls but two warnings: one for the missing mark record and one for the missing blood
    // record, which the second blood call does not repeat.
    EXPECT_EQ(capture->Count(), 2u);  // one warning per missing record and weapon
}

TEST_F(TobbleDamageReceiverTest, WallMarkMarksACutPartAndDamagesWithThePlainValue) {
    auto weapon = Weapon(Marked(Record("MarkData", Content::DamageContent::BruiseMarks).c_str()));
    TestSource source("Walls");
    P(E::LeftShin).Cut();
    // 150 is above the force table's key of 100, yet the two calls together leave one damage
    // entry, with the plain 10. The mark is still counted on the cut part: 10 - 3 gives 7.
    Receiver(E::LeftShin).ApplyWallDamage(source, weapon, 150.0f);
    Receiver(E::LeftShin).ApplyWallDamageMark(source, weapon, nullptr);
    EXPECT_FLOAT_EQ(Countdown(E::LeftShin, "MarkData Walls"), 7.0f);
    EXPECT_EQ(journal, (Journal{"HealthChanged", "WasDamaged Walls", "hit coins Walls 10"}));
}

TEST_F(TobbleDamageReceiverTest, TearingOffRecordDamagesThePartAndShowsItsStumps) {
    auto weapon =
        Weapon(Marked(Record("TearingOffMarkData", Content::DamageContent::TearingOffMarks).c_str()));
    TestSource source("Saw");
    KillingPartDamage partDamage;
    // Without a part-damage handler the call must simply pass. The second call, with the handler,
    // hands it the hit part.
    Receiver(E::LeftShin).ApplyDamageMark(source, weapon, nullptr);
    EXPECT_TRUE(partDamage.targets.empty());
    Receiver(E::LeftShin).ApplyDamageMark(source, weapon, &partDamage);
    EXPECT_EQ(partDamage.targets, (std::vector<E>{E::LeftShin}));
    // The stump is looked up on the thigh, the neighbour that stays on the body, and not on the
    // shin that was hit.
    auto& stumps =
        P(E::LeftThigh).DamageMarks().RootGroups.at(Game::TobbleModule::MarkGroupType::SimpleDamageMarks);
    ASSERT_NE(stumps, nullptr);
    ASSERT_EQ(stumps->Children().size(), 1u);
    // The object's name joins the part, the record's name and the source: "LeftThigh",
    // "TearingOffMarkData" and "Saw".
    EXPECT_EQ(stumps->Children()[0]->GetGameObject().Name(), "LeftThighTearingOffMarkData Saw");
}

}  // namespace
}  // namespace TobbleTests

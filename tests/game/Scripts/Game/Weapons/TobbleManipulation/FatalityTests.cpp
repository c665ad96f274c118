/*
 * Tests the death animations that a weapon record can ask for, from the hit to the knock-out. Each
 * test spawns a character, lets it stand for some frames, applies a lethal hit whose record
 * selects the fatality, and steps the game clock in frames of 0.01 s. The knock-out is recognised
 * by an entry in the fixture's journal, while cut or hidden parts and scattered pieces are read
 * from the scene. The setup installs the fatality factory and registers a template for the pieces,
 * and the teardown clears the durations forced onto shared timeline assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/TobbleFatality/TobbleHeadExplosionFatalityAnimation.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/TobbleFatality/TobbleShatterSkeletonFatalityAnimation.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::Weapons::TobbleManipulation::TobbleFatality::FatalityAnimations;
using Game::Weapons::TobbleManipulation::TobbleFatality::TobbleShatterSkeletonFatalityAnimation;
using TobbleTests::TestSource;

// Short and long describe the durations that the head explosion test forces on these two assets, 2
// s and 3 s, not their own lengths.
constexpr const char* ShortSpeech = "Timelines/Character/Face/Speech_Ouch";
constexpr const char* LongSpeech = "Timelines/Character/Face/Speech_Oof";
constexpr const char* BonePiece = "Tests/Fatality/BonePiece";

// The weapons' fatalities as the damage controller plays them: the factory installed as the game
// installs it, the character knocked out by a weapon record naming the fatality.
class FatalityTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        FatalityAnimations::Install();
        // A stand-alone piece with a body, so the shattered skeleton has something to push and
        // spin. It has no gravity, which keeps falling out of the distance measured later.
        engine::Templates::Register(BonePiece, [](engine::GameObject& piece) {
            piece.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            piece.AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        });
    }
    void TearDown() override {
        // The forced duration sits on the loaded asset, not on the character, so it could carry
        // over into later tests. Clearing it is harmless where a test never set it, and an asset
        // that doesn't load is skipped.
        for (const char* path : {ShortSpeech, LongSpeech}) {
            if (auto timeline = engine::Resources::Load<engine::TimelineAsset>(path)) {
                timeline->SetFixedDuration(std::nullopt);
            }
        }
        HitFixture::TearDown();
    }

    // Knocks the standing character out with one hit of the record; answers when the knock-out came
    // (seconds after the hit), within the seconds given.
    std::optional<double> KnockOut(const std::shared_ptr<WeaponConfig>& record, double seconds) {
        // The source's name ends up in the journal entry, so it must match the "WasKilled Grenade"
        // that Knocked looks for.
        TestSource source("Grenade");
        auto* head = P(TobbleBodyPartsEnum::Head).PartDataComponent();
        EXPECT_NE(head, nullptr);
        Damage().ApplyDamage(source, record, head, -1.0f);
        const double start = engine::Time::GameTimeAsDouble();
        // The check comes before the frame, so a knock-out raised within the hit itself is
        // reported as 0 s. Later ones are found to the nearest frame of 0.01 s.
        for (double t = 0.0; t < seconds; t += 0.01) {
            if (Knocked()) {
                return engine::Time::GameTimeAsDouble() - start;
            }
            RunFrame(0.01);
        }
        return std::nullopt;
    }
    // The journal keeps its entries, so once true this stays true until the journal is cleared.
    bool Knocked() const { return std::count(journal.begin(), journal.end(), "WasKilled Grenade") > 0; }
    // A part without a data component counts as not shown. Only the object's own active flag is
    // read, so hiding a parent doesn't change the answer.
    bool Shown(TobbleBodyPartsEnum type) const {
        auto* data = P(type).PartDataComponent();
        return data != nullptr && data->GetGameObject().ActiveSelf();
    }
};

// Two listed parts with timelines of 2 and 3 s: both are cut, killed and marked at 1.15 s, the first
// disappears at 2 s, the second at 3 s, and the knock-out follows once, at 3 s.
TEST_F(FatalityTest, TheHeadExplosionTearsOffEachListedPartThenKnocksOut) {
    SpawnCurrent();
    RunFrames(60);
    // The record below names the same two assets by path, so the fatality plays them with these
    // durations.
    engine::Resources::Load<engine::TimelineAsset>(ShortSpeech)->SetFixedDuration(2.0);
    engine::Resources::Load<engine::TimelineAsset>(LongSpeech)->SetFixedDuration(3.0);
    // Doubled braces come out of the formatter as single ones, while {0} and {1} take the two
    // paths. Part type 1 is the head with the 2 s timeline, and 3 is the left forearm with the 3 s
    // one, as the checks below rely on.
    const auto record = Weapon(engine::Format(
        R"({{"damageConfig": {{"damageValue": 1000, "fatalityType": 1, "explodedParts": [)"
        R"({{"timelineAsset": "{0}", "partType": 1}}, {{"timelineAsset": "{1}", "partType": 3}}],)"
        R"( "markDataDict": {{"list": [{{"key": "TearingOffMarkData", "value": {{"markDamage": 5,)"
        R"( "damageMarksSetTemplate": "Templates/Damage/TearingOffMarks"}}}}]}}}},)"
        R"( "weaponEffectsConfig": {{"BloodType": 5}}}})",
        ShortSpeech, LongSpeech));
    TestSource source("Grenade");
    auto* head = P(TobbleBodyPartsEnum::Head).PartDataComponent();
    ASSERT_NE(head, nullptr);
    // The hit is applied directly instead of through KnockOut, which would run on to the end and
    // leave no chance to look at the stages in between.
    Damage().ApplyDamage(source, record, head, -1.0f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "OnFatalityStarting"), journal.end());
    EXPECT_FALSE(Knocked());

    const double start = engine::Time::GameTimeAsDouble();
    // Runs to a time measured from the hit, not for a length of time, so the calls below don't add
    // up their overshoot. The small tolerance avoids an extra frame when the summed steps fall
    // just short through rounding.
    const auto until = [&](double at) {
        while (engine::Time::GameTimeAsDouble() - start < at - 1e-6) {
            RunFrame(0.01);
        }
    };
    // The checks at 1.1 s and 1.2 s enclose the cut at 1.15 s, with a few frames to spare on
    // either side.
    until(1.1);
    EXPECT_FALSE(P(TobbleBodyPartsEnum::Head).Cuted);
    until(1.2);
    for (const auto type : {TobbleBodyPartsEnum::Head, TobbleBodyPartsEnum::LeftForearm}) {
        EXPECT_TRUE(P(type).Cuted) << static_cast<int>(type);
        EXPECT_FALSE(P(type).DamageController().IsAlive()) << static_cast<int>(type);
    }
    // Cut and dead, but still visible: the head is hidden only when its own timeline ends at 2 s.
    EXPECT_TRUE(Shown(TobbleBodyPartsEnum::Head));
    until(2.05);
    EXPECT_FALSE(Shown(TobbleBodyPartsEnum::Head));
    EXPECT_TRUE(Shown(TobbleBodyPartsEnum::LeftForearm));
    EXPECT_FALSE(Knocked());
    until(3.05);
    EXPECT_FALSE(Shown(TobbleBodyPartsEnum::LeftForearm));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "WasKilled Grenade"), 1);
    // A further second shows that the end of the second timeline doesn't raise the knock-out
    // again.
    until(4.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "WasKilled Grenade"), 1) << "one end";
}

// A head explosion whose record lists no part knocks out at once instead of never.
TEST_F(FatalityTest, AHeadExplosionWithoutPartsKnocksOutAtOnce) {
    SpawnCurrent();
    RunFrames(30);
    const auto knocked = KnockOut(PlainWeapon(1000.0f, 1), 1.0);
    ASSERT_TRUE(knocked.has_value());
    // With frames of 0.01 s this allows the hit itself or the first frame after it, but not the
    // second.
    EXPECT_LT(*knocked, 0.02);
}

// The shattered skeleton hides the character, scatters one piece per named effect template (each
// tagged for the bin) and knocks out after exactly 5 s.
TEST_F(FatalityTest, TheShatteredSkeletonScattersThePiecesAndEndsAfterFiveSeconds) {
    SpawnCurrent();
    RunFrames(30);
    // Three keys share one template, so three pieces are expected: the number follows the entries,
    // not the distinct templates.
    const auto record = Weapon(engine::Format(
        R"({{"damageConfig": {{"damageValue": 1000, "fatalityType": 3}}, "weaponEffectsConfig": {{"VfxTemplates":)"
        R"( {{"list": [{{"key": "Skull", "value": "{0}"}}, {{"key": "Rib", "value": "{0}"}}, {{"key": "Bone", "value": "{0}"}}]}}}}}})",
        BonePiece));
    // Read before the hit, because the character is hidden by the time the pieces are measured and
    // this is the point they scatter from.
    const engine::Vector2 body = P(TobbleBodyPartsEnum::Body).Position();
    const auto knocked = KnockOut(record, 6.0);
    ASSERT_TRUE(knocked.has_value());
    EXPECT_NEAR(*knocked, 5.0, 0.02);
    EXPECT_FALSE(RootData().GetGameObject().ActiveSelf()) << "the character is gone";
    // The template adds no bin element, so finding the pieces by that component also shows that
    // the fatality tagged them.
    const auto pieces =
        engine::Object::FindObjectsOfType<Game::Weapons::WeaponSwitch::WeaponTrashBinElement>();
    ASSERT_EQ(pieces.size(), 3u);
    for (auto* piece : pieces) {
        auto* pieceBody = piece->GetGameObject().GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(pieceBody, nullptr);
        // A piece moving at no more than 20 units per second for 5 s gets at most 100 units away,
        // and the factor allows 1% more for frame timing.
        EXPECT_LE((pieceBody->Position() - body).Magnitude(), 20.0f * 5.0f * 1.01f) << "pushed at most 20";
        EXPECT_NE(pieceBody->AngularVelocity(), 0.0f) << "spun";
    }
}

}  // namespace
}  // namespace HitTests

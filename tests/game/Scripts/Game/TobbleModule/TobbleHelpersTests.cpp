/*
 * Checks the character's small helpers one at a time: angle clamping, physics settings laid over a
 * base, weighted draws, records read from JSON, the rope curve and the clone's end. The draw tests
 * pass their random numbers in, so the thresholds can be hit exactly, while the animation config
 * draws for itself and is given lists with only one likely answer. The JSON tests parse a text,
 * read it into a record and then ask its getters. The rope and clone tests need live objects and
 * so run in a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleClone.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePartAngleLimiter.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleRopeRender.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterAppearanceConfigs.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterBodyPartPhysicsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleAnimationsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/WeightedAnimation.h"
#include "tests/engine/scene/SceneFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::Components::TobblePartAngleLimiter;
using namespace Game::TobbleModule::Configs;

// The range is shifted by whole turns until it lies nearest the angle, and only then is the angle
// clamped. The result therefore stays in the angle's own turn and is not brought back to the
// original range.
TEST(TobbleAngleLimiterTest, ClampMovesTheRangeToTheNearestTurnFirst) {
    struct Case {
        float angle, min, max, clamped;
    };
    // For 200 the range -20..20 moves to 340..380 and gives 340, where a plain clamp would give
    // 20. For 350 the same shift leaves the angle inside, so it is unchanged. The case 20..-20
    // shows that limits given in reverse are put in order first: 10 lies between them and stays.
    const Case cases[] = {
        {350.0f, -20.0f, 20.0f, 350.0f}, {100.0f, -20.0f, 20.0f, 20.0f},  {-100.0f, -20.0f, 20.0f, -20.0f},
        {10.0f, 20.0f, -20.0f, 10.0f},   {200.0f, -20.0f, 20.0f, 340.0f}, {0.0f, 30.0f, 60.0f, 30.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TobblePartAngleLimiter::ClampAngle(c.angle, c.min, c.max), c.clamped)
            << c.angle << " in " << c.min << ".." << c.max;
    }
}

// The part's values modify those of its base, by product or sum as Override says. The relaxed
// spring is the exception: with Mult and Add it is taken from the base as it is, and the part's
// own counts only with Replace or without a base.
TEST(TobblePhysicsConfigTest, MultAndAddCombineWithTheBaseAndKeepTheBasesRelaxedSpring) {
    auto base = std::make_shared<CharacterBodyPartPhysicsConfig>();
    base->Config.RelaxedSpring = {7.0f, 8.0f};
    CharacterBodyPartPhysicsConfig part;
    part.BaseConfig = base;
    part.Config.Density = 0.5f;
    part.Config.NormalSpring = {2.0f, 3.0f};
    // Far from the base's 7 and 8, so any mixing of the two would show in the result.
    part.Config.RelaxedSpring = {100.0f, 100.0f};
    part.Config.ReturnForce = {2.0f, 0.5f};
    ConfigData mult = part.GetConfigData();
    // The default density is 40, so Mult gives 40 * 0.5 = 20 and Add below gives 40 + 0.5 = 40.5.
    EXPECT_FLOAT_EQ(mult.Density, 20.0f);
    EXPECT_FLOAT_EQ(mult.NormalSpring.SpringDistance, 2.0f);
    EXPECT_FLOAT_EQ(mult.NormalSpring.SpringFrequency, 3.0f);
    EXPECT_FLOAT_EQ(mult.RelaxedSpring.SpringDistance, 7.0f) << "the relaxed spring stays the base's";
    EXPECT_FLOAT_EQ(mult.ReturnForce.x, 2.0f);
    // Neither side sets the acceleration, so the default of 30000 is multiplied by itself. A part
    // meant to leave a value alone under Mult has to hold 1 there.
    EXPECT_FLOAT_EQ(mult.Acceleration, 30000.0f * 30000.0f);
    part.Override = OverrideOptions::Add;
    EXPECT_FLOAT_EQ(part.GetConfigData().Density, 40.5f);
    EXPECT_FLOAT_EQ(part.GetConfigData().RelaxedSpring.SpringFrequency, 8.0f);
    part.Override = OverrideOptions::Replace;
    EXPECT_FLOAT_EQ(part.GetConfigData().RelaxedSpring.SpringFrequency, 100.0f);
    // With no base there is nothing to multiply, so Mult returns the part's 0.5 untouched.
    part.BaseConfig = nullptr;
    part.Override = OverrideOptions::Mult;
    EXPECT_FLOAT_EQ(part.GetConfigData().Density, 0.5f) << "without a base its own data";
}

TEST(TobbleWeightedDrawTest, TheFirstRunningTotalThatReachesTheThresholdIsDrawn) {
    const std::vector<float> weights{1.0f, 3.0f, 0.0f};
    struct Case {
        float r;
        std::optional<std::size_t> drawn;
    };
    // The weights add up to 4, so r = 0.25 asks for 1.0, which the first running total just
    // reaches. r = 0.26 asks for 1.04 and moves on to entry 1, whose total is 4. That total also
    // answers r = 1, so the last entry with weight 0 is not drawn.
    const Case cases[] = {{0.0f, 0}, {0.25f, 0}, {0.26f, 1}, {1.0f, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(WeightedAnimationDraw::Draw(weights, c.r), c.drawn) << c.r;
    }
    // With all weights 0 the threshold is 0 and the first total already reaches it, so an entry is
    // still drawn. Only an empty list gives no result.
    EXPECT_EQ(WeightedAnimationDraw::Draw({0.0f, 0.0f, 0.0f}, 0.0f), std::optional<std::size_t>(0));
    EXPECT_EQ(WeightedAnimationDraw::Draw({}, 0.5f), std::nullopt);
    // Float loss at r = 1: the running total of ten 0.1s falls short of their sum times 1.
    const std::vector<float> tenths(10, 0.1f);
    // The draw has to end on the last entry, index 9, and not come back empty.
    EXPECT_EQ(WeightedAnimationDraw::Draw(tenths, 1.0f), std::optional<std::size_t>(9));
}

// An entry takes part when its flags cover the damage type and its roll is below its probability
// times 100. The weighted draw then runs over those left, and the answer is an index into the full
// list, not into the remaining ones.
TEST(TobbleWeightedDrawTest, DamageReactionsRollEachEntryThenDrawByWeight) {
    auto entry = [](DamageTypeFlags types, float probability) {
        DamageReactionWeightedAnimation animation;
        animation.damageTypes = types;
        animation.damageReactionProbability = probability;
        return animation;
    };
    // Combined through int so that one entry covers two kinds of damage.
    const auto fire = static_cast<DamageTypeFlags>(static_cast<int>(DamageTypeFlags::Fire) |
                                                   static_cast<int>(DamageTypeFlags::Acid));
    const std::vector<DamageReactionWeightedAnimation> entries{
        entry(DamageTypeFlags::Acid, 0.0f), entry(fire, 1.0f), entry(DamageTypeFlags::Default, 0.5f)};
    // Hands out the given numbers in turn and starts again at the end. The position is shared, so
    // copies of the returned function continue one sequence.
    auto rolls = [](std::vector<int> values) {
        auto index = std::make_shared<std::size_t>(0);
        return [values, index] { return values[(*index)++ % values.size()]; };
    };
    // Entries 0 and 1 both cover Acid. A roll of 0 is not below 0, so entry 0 drops out, while 99
    // is below 100 and keeps entry 1.
    EXPECT_EQ(WeightedAnimationDraw::DrawDamageReaction(entries, DamageTypes::Acid, rolls({0, 99}), 1.0f),
              std::optional<std::size_t>(1))
        << "probability 1 is always kept, 0 never";
    // A probability of 0.5 keeps the rolls 0 to 49, so 49 is the last one that passes and 50 the
    // first that fails.
    EXPECT_EQ(WeightedAnimationDraw::DrawDamageReaction(entries, DamageTypes::Default, rolls({49}), 0.5f),
              std::optional<std::size_t>(2));
    EXPECT_EQ(WeightedAnimationDraw::DrawDamageReaction(entries, DamageTypes::Default, rolls({50}), 0.5f),
              std::nullopt);
    EXPECT_EQ(WeightedAnimationDraw::DrawDamageReaction(entries, DamageTypes::Flood, rolls({0}), 0.5f),
              std::nullopt)
        << "no entry covers the flag";
}

// The lists are read as typed records (members left out keep their defaults, enumerations are their
// numbers) and each getter draws from its own list.
TEST(TobbleAnimationsConfigTest, TypedListsAnswerEachGetter) {
    // The repeat counts differ from entry to entry and serve as marks that tell which one a getter
    // returned.
    const engine::Json json = engine::ContentReader::Parse(R"({
        "idleAnimations": [{"repeatCount": 4, "needStayOnTheGround": true}],
        "captureAnimations": [{"weight": 0}, {"weight": 2, "repeatCount": 7}],
        "swimmingAnimations": [],
        "damageReactionAnimations": [
            {"damageTypes": 8192, "damageReactionProbability": 0, "repeatCount": 2},
            {"damageTypes": 8192, "damageReactionProbability": 1, "repeatCount": 3}],
        "weaponReactionAnimations": [
            {"reactionType": 0, "repeatCount": 5},
            {"reactionType": 1, "repeatCount": 6, "faceReactionTimeline": null},
            {"reactionType": 1, "repeatCount": 8}],
        "waitSecondsToSleep": 30
    })",
                                                           "TobbleAnimationsConfig.json");
    engine::ContentReader reader("TobbleAnimationsConfig.json", json);
    TobbleAnimationsConfig config;
    reader.Read(config);

    // Each call draws afresh, so the check and the reads after it are separate draws. They agree
    // because the list has a single entry.
    ASSERT_TRUE(config.GetRandomIdleAnimation());
    EXPECT_EQ(config.GetRandomIdleAnimation()->repeatCount, 4);
    EXPECT_TRUE(config.GetRandomIdleAnimation()->needStayOnTheGround);
    EXPECT_FLOAT_EQ(config.GetRandomIdleAnimation()->maxBodyDeviation, 5.0f) << "a default";
    // The config makes its own random numbers, so the draw is repeated to catch a wrong pick of
    // the entry with weight 0.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(config.GetCaptureReactionAnimation());
        EXPECT_EQ(config.GetCaptureReactionAnimation()->repeatCount, 7)
            << "a weight of 0 is drawn only at r 0";
    }
    EXPECT_FALSE(config.GetRandomSwimmingAnimation()) << "an empty list draws none";

    const auto damage = config.GetDamageReactionAnimation(DamageTypes::Default);
    ASSERT_TRUE(damage) << "probability 1 is always kept, 0 never";
    EXPECT_EQ(damage->repeatCount, 3);
    EXPECT_FALSE(config.GetDamageReactionAnimation(DamageTypes::Fire)) << "no entry covers fire";

    // This getter does not draw: it returns the first entry with the wanted reaction type, so 6
    // comes back and not 8. The null timeline in that entry is accepted.
    ASSERT_TRUE(config.GetWeaponReactionAnimation(WeaponReactionType::Avoidance));
    EXPECT_EQ(config.GetWeaponReactionAnimation(WeaponReactionType::Avoidance)->repeatCount, 6)
        << "the first entry of the type";
    EXPECT_EQ(config.GetWeaponReactionAnimation(WeaponReactionType::None)->repeatCount, 5);
    EXPECT_FLOAT_EQ(config.WaitSecondsToSleep(), 30.0f);

    // A config that was never read answers with no animation and does not fail.
    TobbleAnimationsConfig empty;
    EXPECT_FALSE(empty.GetWeaponReactionAnimation(WeaponReactionType::Avoidance));
    EXPECT_FALSE(empty.GetRandomIdleAnimation());
}

// The appearance records read their members by name and keep their defaults otherwise.
TEST(TobbleAppearanceConfigsTest, RecordsReadByNameAndKeepTheirDefaults) {
    const engine::Json json = engine::ContentReader::Parse(R"({
        "skin": {"head": "Sprites/Character/Head", "eyes_died": "Sprites/Character/EyesDied"},
        "character": {"leftLegSkinSprite": "Sprites/Character/Leg"},
        "ropes": {"jointFlipped": "Sprites/Character/Joint"},
        "boots": {"rightBoot": "Sprites/Character/Boot"},
        "collection": {"name": "Classic", "platform": "Templates/Character/Platform"}
    })",
                                                           "Appearance.json");
    // Gathers the six records under one root so that a single Read covers them. The text has no
    // "decor" member, which tests a record that is absent as a whole.
    struct All {
        TobbleSkinConfig skin;
        CharacterSkinConfig character;
        CharacterRopesConfig ropes;
        CharacterBootsConfig boots;
        CharacterHandDecorConfig decor;
        CharacterCollectionConfig collection;
        void ReadFields(engine::ContentReader& reader) {
            reader.Field("skin", skin);
            reader.Field("character", character);
            reader.Field("ropes", ropes);
            reader.Field("boots", boots);
            reader.Field("decor", decor);
            reader.Field("collection", collection);
        }
    } all;
    engine::ContentReader reader("Appearance.json", json);
    reader.Read(all);
    EXPECT_EQ(all.skin.head.Path(), "Sprites/Character/Head");
    EXPECT_EQ(all.skin.eyes_died.Path(), "Sprites/Character/EyesDied");
    // A sprite the text does not name is left without a path, which is how a user of the record
    // can tell that none was set.
    EXPECT_FALSE(all.skin.body.HasPath());
    EXPECT_TRUE(all.skin.isShowRopes) << "ropes show by default";
    EXPECT_EQ(all.character.LeftLegSkinSprite().Path(), "Sprites/Character/Leg");
    EXPECT_FALSE(all.character.HeadSkinSprite().HasPath());
    EXPECT_EQ(all.ropes.JointFlipped().Path(), "Sprites/Character/Joint");
    EXPECT_EQ(all.boots.RightBoot().Path(), "Sprites/Character/Boot");
    EXPECT_FALSE(all.decor.handDecorLeftArm.HasPath());
    EXPECT_EQ(all.collection.Name(), "Classic");
    EXPECT_EQ(all.collection.Platform().Path(), "Templates/Character/Platform");
}

class TobbleRopeTest : public engine::testing::SceneFixture {};

TEST_F(TobbleRopeTest, RopeRunsFromStartToEndAndTheKnotSitsOnTheCurve) {
    // Left inactive until the ends, handles and point count are set, so the renderer wakes with
    // all of them in place.
    engine::GameObject* rope = Create("Rope");
    rope->SetActive(false);
    auto* line = rope->AddComponent<engine::LineRenderer>();
    auto* render = rope->AddComponent<Game::TobbleModule::Components::TobbleRopeRender>();
    engine::GameObject* from = Create("From");
    engine::GameObject* to = Create("To");
    engine::GameObject* knot = Create("Knot");
    to->GetTransform().SetPosition(engine::Vector3(2.0f, 0.0f, 0.0f));
    render->start = &from->GetTransform();
    render->end = &to->GetTransform();
    render->knotObject = &knot->GetTransform();
    // Handles are offsets from their own ends: the control points become (0, 1) and (2, 1), giving
    // a cubic curve from (0, 0) to (2, 0).
    render->cp1 = {0.0f, 1.0f};
    render->cp2 = {0.0f, 1.0f};
    render->pointsCount = 5;
    rope->SetActive(true);
    render->CustomUpdate(0.02f);
    ASSERT_EQ(line->PositionCount(), 5);
    EXPECT_EQ(line->GetPosition(0), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(line->GetPosition(4), engine::Vector3(2.0f, 0.0f, 0.0f));
    // At the middle, t = 0.5, each handle weighs 3/8, so y = 0.375 + 0.375 = 0.75 and x = 1. The
    // tangent there points along x, which the knot's up must follow.
    EXPECT_NEAR(line->GetPosition(2).y, 0.75f, 1e-5f) << "both handles lift the middle";
    EXPECT_NEAR(knot->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(knot->GetTransform().Up().x, 1.0f, 1e-4f) << "the knot's up runs along the tangent";
    // Without an end the update leaves the line alone, so the last drawn points remain.
    render->end = {};
    render->CustomUpdate(0.02f);
    EXPECT_EQ(line->GetPosition(4), engine::Vector3(2.0f, 0.0f, 0.0f)) << "without an end nothing is drawn";
}

TEST_F(TobbleRopeTest, CloneKillRaisesItsEventAndDestroysItselfWithOrWithoutListeners) {
    for (bool listened : {true, false}) {
        auto* clone = Create("Clone")->AddComponent<Game::TobbleModule::Components::TobbleClone>();
        int kills = 0;
        if (listened) {
            clone->OnKill.Add([&kills] { ++kills; });
        }
        // Raising the event must also work with nobody listening, hence the two passes.
        clone->Kill();
        EXPECT_EQ(kills, listened ? 1 : 0);
        // Destruction is only marked at this point, so the component can still be asked for its
        // object right after Kill.
        EXPECT_TRUE(clone->GetGameObject().IsBeingDestroyed());
    }
}

}  // namespace
}  // namespace TobbleTests

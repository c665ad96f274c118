/*
 * Checks how a speech timeline is chosen: the angle of a hit gives a side, the side gives a list,
 * and mood, weight, platform and a probability roll narrow what may play. Most tests build small
 * records in memory from timeline paths, while the last one spawns a face and walks through the
 * shipped configuration. Expected and returned timelines are compared as pointers, so the tests
 * rely on loading one path twice giving the same object. The base fixture seeds the random
 * generator, which keeps the draws repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game/Scripts/Game/TobbleModule/Configs/TobbleSpeechContainerConfig.h"
#include "tests/game/Scripts/Game/TobbleModule/Face/FaceFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::Configs::TobbleSpeechContainerConfig;
using Game::TobbleModule::Configs::Speeches::DamageSideType;
using Game::TobbleModule::Configs::Speeches::SpeechTimelineData;
using Game::TobbleModule::Configs::Speeches::TobbleSpeechesForDamageType;
using Platform = Game::BuildEnvironment::PlatformType;
using TimelinePtr = TobbleSpeechContainerConfig::TimelinePtr;

// The speech records hold timelines by path; the shipped speeches stand in as distinct timelines.
class SpeechConfigTest : public FaceFixture {
protected:
    void SetUp() override {
        FaceFixture::SetUp();
        Content::CharacterContent::Register();
    }
    static std::string Path(const std::string& name) { return "Timelines/Character/Face/" + name; }
    static TimelinePtr T(const std::string& name) {
        return engine::Resources::Load<engine::TimelineAsset>(Path(name));
    }
    // The defaults make a plain speech: independent and without a lowest mood, so it is allowed at
    // every mood the tests ask for.
    static SpeechTimelineData Speech(const std::string& name, float weight = 1.0f, bool independent = true,
                                     std::optional<Mood> minMood = std::nullopt) {
        SpeechTimelineData data;
        data.timeline = engine::AssetRef<engine::TimelineAsset>(Path(name));
        data.weight = weight;
        data.isIndependent = independent;
        data.minMoodType = minMood;
        return data;
    }
    static TobbleSpeechesForDamageType::SideItem Side(DamageSideType side, std::vector<std::string> names,
                                                      bool withoutCommon = false) {
        TobbleSpeechesForDamageType::SideItem item;
        item.key = side;
        for (const auto& name : names) {
            item.value.speeches.emplace_back(Path(name));
        }
        item.value.useWithoutCommon = withoutCommon;
        return item;
    }
};

// The side of the head by the angle of the hit around its centre (world axes), rounded half to even.
TEST_F(SpeechConfigTest, HeadSidesFollowTheHitAngleAndOtherPartsAreCommon) {
    // Kept away from the origin, so that an angle taken from the hit position alone, without
    // subtracting the centre, would give wrong sides.
    const engine::Vector2 head{2.0f, 3.0f};
    // The table fits a unit direction rounded per component. At 29 degrees (0.87, 0.48) becomes
    // (1, 0), RightEye; at 31 degrees (0.86, 0.52) becomes (1, 1), a diagonal and so Common. At
    // 120 degrees the -0.5 goes to the even 0, which leaves (0, 1), Forehead.
    const struct {
        float degrees;
        DamageSideType side;
    } cases[] = {
        {0, DamageSideType::RightEye}, {29, DamageSideType::RightEye}, {31, DamageSideType::Common},
        {45, DamageSideType::Common},  {90, DamageSideType::Forehead}, {120, DamageSideType::Forehead},
        {135, DamageSideType::Common}, {180, DamageSideType::LeftEye}, {270, DamageSideType::Chin},
        {-61, DamageSideType::Chin},   {-59, DamageSideType::Common},  {315, DamageSideType::Common}};
    for (const auto& c : cases) {
        const float radians = c.degrees * 3.14159265f / 180.0f;
        const engine::Vector2 hit{head.x + 0.3f * std::cos(radians), head.y + 0.3f * std::sin(radians)};
        EXPECT_EQ(TobbleSpeechesForDamageType::GetDamageSide(hit, head, E::Head), c.side) << c.degrees;
    }
    // A hit exactly on the centre has no direction and falls back to Common.
    EXPECT_EQ(TobbleSpeechesForDamageType::GetDamageSide(head, head, E::Head), DamageSideType::Common);
    // This hit is straight above the centre, which would be Forehead on the head; the body part
    // alone turns it into Common.
    EXPECT_EQ(TobbleSpeechesForDamageType::GetDamageSide({2.0f, 4.0f}, head, E::LeftForearm),
              DamageSideType::Common);
}

// Hit speeches: the side's own plus Common unless excluded; a side without entry is empty, and a
// present side without a Common entry (left out of the configuration) counts Common as empty.
TEST_F(SpeechConfigTest, HitSpeechesAddCommonUnlessExcludedAndAMissingCommonIsEmpty) {
    TobbleSpeechesForDamageType entry;
    entry.speechTimelineAssetsData.list = {Side(DamageSideType::Forehead, {"Speech_OwHead"}),
                                           Side(DamageSideType::Chin, {"Speech_Oof"}, true),
                                           Side(DamageSideType::Common, {"Speech_Ouch"})};
    EXPECT_EQ(entry.GetSpeeches(DamageSideType::Forehead),
              (std::vector{T("Speech_OwHead"), T("Speech_Ouch")}));
    EXPECT_EQ(entry.GetSpeeches(DamageSideType::Chin), (std::vector{T("Speech_Oof")}));
    // Common is here both the side asked for and the one added to it, so its single speech comes
    // back twice; duplicates are not removed.
    EXPECT_EQ(entry.GetSpeeches(DamageSideType::Common), (std::vector{T("Speech_Ouch"), T("Speech_Ouch")}));
    EXPECT_TRUE(entry.GetSpeeches(DamageSideType::LeftEye).empty());
    // Removes the Common side, which has to stay last in the list above for this to work.
    entry.speechTimelineAssetsData.list.pop_back();
    EXPECT_EQ(entry.GetSpeeches(DamageSideType::Forehead), (std::vector{T("Speech_OwHead")}));
}

// Mood selection keeps independent plain speeches and by-mood ones from their lowest mood up.
TEST_F(SpeechConfigTest, MoodSelectionKeepsPlainSpeechesAndThoseAllowedAtTheMood) {
    TobbleSpeechContainerConfig config;
    config.commonSpeeches.resize(1);
    config.commonSpeeches[0].type = SpeechType::Bored;
    // Yawn joins from Sad upwards and Hello only at Happy. Whimper is not independent, so it is
    // missing from every result below, whatever the mood.
    config.commonSpeeches[0].speeches = {
        Speech("Speech_Bored"), Speech("Speech_Yawn", 1, true, Mood::TobbleMoodSad),
        Speech("Speech_Whimper", 1, false), Speech("Speech_Hello", 1, true, Mood::TobbleMoodHappy)};
    const std::map<Mood, std::vector<TimelinePtr>> expected{
        {Mood::TobbleMoodVerySad, {T("Speech_Bored")}},
        {Mood::TobbleMoodSad, {T("Speech_Bored"), T("Speech_Yawn")}},
        {Mood::TobbleMoodHappy, {T("Speech_Bored"), T("Speech_Yawn"), T("Speech_Hello")}}};
    for (const auto& [mood, speeches] : expected) {
        EXPECT_EQ(config.GetSpeechesWithMoodType(SpeechType::Bored, mood), speeches)
            << static_cast<int>(mood);
    }
    // A type without an entry gives no value at all rather than an empty list, and the single draw
    // turns that into a null timeline.
    EXPECT_FALSE(config.GetSpeechesWithMoodType(SpeechType::Water, Mood::TobbleMoodHappy).has_value());
    EXPECT_EQ(config.GetSpeechWithMoodType(SpeechType::Water, Mood::TobbleMoodHappy, nullptr), nullptr);
    // Without a mood the lowest moods are ignored, but the speech that is not independent is still
    // left out.
    EXPECT_EQ(config.GetSpeechesWithType(SpeechType::Bored),
              (std::vector{T("Speech_Bored"), T("Speech_Yawn"), T("Speech_Hello")}));
}

// Weighted draws leave the last used out only when more than one entry remains; weight 0 is never
// drawn beside a positive weight.
TEST_F(SpeechConfigTest, WeightedDrawsLeaveOutTheLastUsedOnlyWithMoreThanOneEntry) {
    using Draw = TobbleSpeechContainerConfig;
    for (int i = 0; i < 50; ++i) {
        // The only entry is drawn again even though it was the last used; leaving it out would
        // leave nothing to play.
        EXPECT_EQ(Draw::GetRandomAnimation({Speech("Speech_Bored")}, T("Speech_Bored")), T("Speech_Bored"));
        EXPECT_EQ(
            Draw::GetRandomAnimation({Speech("Speech_Bored"), Speech("Speech_Yawn")}, T("Speech_Bored")),
            T("Speech_Yawn"));
        EXPECT_EQ(
            Draw::GetRandomAnimation({Speech("Speech_Bored", 0.0f), Speech("Speech_Yawn", 2.0f)}, nullptr),
            T("Speech_Yawn"));
    }
    EXPECT_EQ(Draw::GetRandomAnimation({}, nullptr), nullptr);
    int bored = 0;
    // Weights 3 and 1 give the first speech three draws in four, about 300 of 400. The standard
    // deviation is near 9, so the bounds of 250 and 350 leave more than five of them on either
    // side and still catch an even split, which would give about 200.
    for (int i = 0; i < 400; ++i) {
        bored += Draw::GetRandomAnimation({Speech("Speech_Bored", 3.0f), Speech("Speech_Yawn", 1.0f)},
                                          nullptr) == T("Speech_Bored");
    }
    EXPECT_GT(bored, 250);
    EXPECT_LT(bored, 350);
}

// Reactions: one roll 0..99 against probability x 100; platform entries only on their platform.
TEST_F(SpeechConfigTest, ReactionRollsAndPlatformEntries) {
    TobbleSpeechesForDamageType entry;
    entry.damageReactionSpeeches.resize(2);
    entry.damageReactionSpeeches[0].damageReactionSpeech =
        engine::AssetRef<engine::TimelineAsset>(Path("Speech_Whimper"));
    entry.damageReactionSpeeches[1].damageReactionSpeech =
        engine::AssetRef<engine::TimelineAsset>(Path("Speech_Oof"));
    entry.damageReactionSpeeches[1].isDependOnPlatform = true;
    entry.damageReactionSpeeches[1].platformType = Platform::IOS;
    // Repeated because each call rolls anew. Probability 0 must fail even on a roll of 0, so the
    // roll has to be strictly below the threshold; probability 1 makes the threshold 100, above
    // the highest roll of 99, and passes each time. A failed roll gives no value, not an empty
    // list.
    for (int i = 0; i < 100; ++i) {
        entry.damageReactionProbability = 0.0f;
        EXPECT_FALSE(entry.GetSpeechesForDamageReaction(Platform::Android).has_value());
        entry.damageReactionProbability = 1.0f;
        EXPECT_EQ(entry.GetSpeechesForDamageReaction(Platform::Android), (std::vector{T("Speech_Whimper")}));
        EXPECT_EQ(entry.GetSpeechesForDamageReaction(Platform::IOS),
                  (std::vector{T("Speech_Whimper"), T("Speech_Oof")}));
    }
}

// Without an entry for a damage type there is neither combining nor a pause, and no speeches.
TEST_F(SpeechConfigTest, ADamageTypeWithoutEntryNeitherCombinesNorPauses) {
    TobbleSpeechContainerConfig config;
    config.speechesForDamageType.resize(1);
    config.speechesForDamageType[0].damageType = DamageTypes::Fire;
    config.speechesForDamageType[0].canCombineWithDefaultType = false;
    EXPECT_FALSE(config.GetPossibilityCombineWithDefaultType(DamageTypes::Fire));
    // The test does not set this flag on the Fire entry, so the expected true is the record's
    // default.
    EXPECT_TRUE(config.GetPossibilityDelayTimeAfterSpeech(DamageTypes::Fire));
    EXPECT_FALSE(config.GetPossibilityCombineWithDefaultType(DamageTypes::Acid));
    EXPECT_FALSE(config.GetPossibilityDelayTimeAfterSpeech(DamageTypes::Acid));
    EXPECT_FALSE(config.GetSpeechesForDamageType(DamageTypes::Acid, {}, {}, E::Head).has_value());
    // Fire has an entry but no sides in it, so the result holds a value that is an empty list,
    // unlike the missing value for Acid.
    EXPECT_TRUE(config.GetSpeechesForDamageType(DamageTypes::Fire, {}, {}, E::Head)->empty());
}

// The shipped configuration: every damage type 1..12 and Default has an entry with a Common side,
// every mood has data, and the named situations have speeches.
TEST_F(SpeechConfigTest, TheShippedSpeechesCoverEveryDamageTypeAndSituation) {
    SpawnFace();
    const auto& config = *F().SpeechContainerConfig();
    // Type 0 is Default. The upper bound is fixed, so a damage type added after 12 is not checked
    // until it is raised.
    for (int type = 0; type <= 12; ++type) {
        const auto* entry = config.FindSpeechesForDamageType(static_cast<DamageTypes>(type));
        ASSERT_NE(entry, nullptr) << type;
        EXPECT_FALSE(entry->GetSpeeches(DamageSideType::Common).empty()) << type;
    }
    for (SpeechType type :
         {SpeechType::GameStart, SpeechType::Bored, SpeechType::Stretching, SpeechType::Dead}) {
        const auto speeches = config.GetSpeechesWithType(type);
        // Must hold before the list is dereferenced below; a missing entry stops the test here.
        ASSERT_TRUE(speeches.has_value()) << static_cast<int>(type);
        ASSERT_FALSE(speeches->empty());
        for (const auto& speech : *speeches) {
            EXPECT_NE(speech, nullptr);
        }
    }
    auto moods = container->MoodConfig().Get();
    for (int mood = 0; mood <= 4; ++mood) {
        // The lookup answers with a pointer, so a mood without data shows up as null and stops the
        // test before its sprite and delay are read.
        const auto* data = (*moods)[static_cast<Mood>(mood)];
        ASSERT_NE(data, nullptr) << mood;
        EXPECT_NE(data->sprite.Get(), nullptr);
        EXPECT_GT(data->delay, 0.0f);
    }
}

}  // namespace
}  // namespace TobbleTests

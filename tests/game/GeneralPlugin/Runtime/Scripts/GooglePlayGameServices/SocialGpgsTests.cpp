/*
 * Tests achievements, score lists and leaderboards for a player who is already signed in. Each
 * test gives the fake service a JSON answer, makes a request, drains the Java thread and checks
 * both the objects delivered and the arguments that reached Java. Answers that hold nothing usable
 * must still call back, with a null list or false, so that a waiting caller is not left hanging.
 * The leaderboard test also stops the Java thread to give two linked requests different answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SocialGpgs.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/GpgsTestSupport.h"

namespace Modules::General::GooglePlayGameServices::test {
namespace {

class SocialGpgsTest : public GpgsTest {
protected:
    void SetUp() override {
        GpgsTest::SetUp();
        // Signing in comes after the base setup because it needs the dispatcher and the scene to
        // be running.
        SignIn();
    }
    std::shared_ptr<Gpgs::ISocialGpgs> Social() { return GpgsManager::SocialGpgs(); }
};

TEST_F(SocialGpgsTest, OnlyExactlyOneHundredUnlocks) {
    Service().SetAchievements(engine::Json::parse(R"([{"id":"first","state":1}])"));
    std::vector<bool> results;
    // Progress of 99.9 is answered with false and no unlock call. Only the exact value 100 goes on
    // to Java.
    Social()->ReportProgress("first", 99.9, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(Calls("ZkSocialGPGSUnlockAchievement").empty());
    Social()->ReportProgress("first", 100, [&](bool ok) { results.push_back(ok); });
    Drain();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(SocialGpgsTest, AchievementsFromTheListWithTheirProgress) {
    Service().SetAchievements(engine::Json::parse(R"([
        {"id":"steps","name":"Walker","description":"Walk","type":1,"state":1,"currentSteps":3,"totalSteps":4,
         "xpValue":50,"lastUpdatedTimestamp":0},
        {"id":"none","type":1,"state":1,"currentSteps":3,"totalSteps":0},
        {"id":"done","type":0,"state":0}])"));
    engine::AchievementList got;
    Social()->LoadAchievements([&](engine::AchievementList list) { got = std::move(list); });
    Drain();
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 3U);
    const auto steps = std::dynamic_pointer_cast<AchievementGpgs>((*got)[0]);
    // 3 of 4 steps gives 75 percent. The second entry has 3 of 0 steps and must give 0, not a
    // division by zero. The third has no step counts and reads as 100 from its state.
    EXPECT_EQ(steps->percentCompleted(), 75.0);
    EXPECT_EQ(steps->title(), "Walker");
    EXPECT_EQ(steps->points(), 50);
    // A timestamp of 0 maps to the Unix epoch.
    EXPECT_EQ(steps->lastReportedDate(), engine::DateTime::UnixEpoch());
    EXPECT_THROW(steps->ReportProgress(nullptr), engine::NotImplementedException);
    EXPECT_EQ((*got)[1]->percentCompleted(), 0.0);
    EXPECT_EQ((*got)[2]->percentCompleted(), 100.0);

    // No entries, or text that does not read, deliver no array (and still call back).
    for (const char* answer : {"[]", "[{\"state\":\"x\"}]"}) {
        Service().SetAchievements(engine::Json::parse(answer));
        bool called = false;
        // The flag becomes true only if the callback runs and its list is null, so one check
        // covers both.
        Social()->LoadAchievements([&](engine::AchievementList list) { called = !list; });
        Drain();
        EXPECT_TRUE(called) << answer;
    }
}

TEST_F(SocialGpgsTest, AnyTimeScopeBeyondAWeekAsksForAllTime) {
    Service().SetScoresAnswer(R"([{"score":10,"displayScore":"10","playerId":"p","rank":1}])");
    engine::ScoreList got;
    Social()->LoadScores("board", Gpgs::LeaderboardType::Top, static_cast<engine::TimeScope>(7), 5,
                         [&](engine::ScoreList list) { got = std::move(list); });
    Drain();
    const auto calls = Calls("ZkSocialGPGSLoadScores");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].args[1], engine::JavaValue(2));
    // The scope 7 lies outside the known values and is sent as 2, while the next argument carries
    // the requested count of 5 unchanged.
    EXPECT_EQ(calls[0].args[2], engine::JavaValue(2));
    EXPECT_EQ(calls[0].args[3], engine::JavaValue(5));
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)[0]->value(), 10);
    EXPECT_EQ((*got)[0]->leaderboardID(), "board");
    // The answer holds no timestamp, so the date falls back to the epoch.
    EXPECT_EQ((*got)[0]->date(), engine::DateTime::UnixEpoch());
}

// A Top table asks twice, the second time for the current player, and reports true only when that
// answer holds the player's score.
TEST_F(SocialGpgsTest, ATopLeaderboardAlsoLoadsThePlayersOwnScore) {
    auto configuration = Social()->GetLeaderboardConfiguration();
    configuration.leaderboardType = Gpgs::LeaderboardType::Top;
    configuration.timeScope = engine::TimeScope::Week;
    // The configuration is set before the board is created. The arguments checked at the end show
    // that Top and Week reached its requests.
    Social()->SetLeaderboardConfiguration(configuration);
    const auto board = std::dynamic_pointer_cast<LeaderboardGpgs>(Social()->CreateLeaderboard());
    board->SetId("board");
    for (const bool ownScore : {false, true}) {
        SCOPED_TRACE(ownScore);
        Service().SetScoresAnswer(R"([{"score":10,"rank":1},{"score":8,"rank":2}])");
        // Holding the thread allows the answer to be swapped between the two requests. The first
        // keeps the two-row list that was set before the load, and the second, made after the
        // release, gets the single score or the empty text.
        const auto release = HoldJavaThread();
        std::vector<bool> results;
        board->LoadScores([&](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(board->loading());
        Service().SetScoresAnswer(ownScore ? R"({"score":8,"rank":2,"playerId":"me"})" : "");
        release->set_value();
        Drain();
        EXPECT_EQ(results, std::vector<bool>{ownScore});
        EXPECT_FALSE(board->loading());
        // The table keeps its two rows even when the player's own score is missing and the load
        // reports false.
        EXPECT_EQ(board->scores()->size(), 2U);
        if (ownScore) {
            EXPECT_EQ(board->localUserScore()->userID(), "me");
        }
    }
    const auto calls = Calls("ZkSocialGPGSLoadScores");
    // Two loads with two requests each make four calls. The second of a pair changes the first
    // checked argument from 2 to 0 and asks for a count of -1, but keeps the week scope.
    ASSERT_EQ(calls.size(), 4U);
    EXPECT_EQ(calls[0].args[1], engine::JavaValue(2));
    EXPECT_EQ(calls[1].args[1], engine::JavaValue(0));
    EXPECT_EQ(calls[1].args[2], engine::JavaValue(1));
    EXPECT_EQ(calls[1].args[3], engine::JavaValue(-1));
    // Unreadable answers still call back, with false.
    Service().SetScoresAnswer("{oops");
    bool called = false;
    board->LoadScores([&](bool ok) { called = !ok; });
    Drain();
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace Modules::General::GooglePlayGameServices::test

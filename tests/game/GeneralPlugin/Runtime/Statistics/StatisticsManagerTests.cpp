/*
 * Checks how the statistics manager maps its values to stored preferences: defaults, persistence,
 * change events and skipped writes. The preference store is global, so the fixture opens a file in
 * a temporary folder before each test and closes it afterwards. Tests write through the manager
 * and then read back either through a manager or straight from the store, which shows what was
 * really saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/GeneralPlugin/Runtime/Statistics/StatisticsManager.h"
#include "tests/support/TempFolder.h"

namespace StatisticsManagerTests {
namespace {

using Modules::General::Statistics::StatisticsManager;

// Each test gets its own preference file, so "a restart" is closing and reopening it.
class StatisticsManagerTest : public ::testing::Test {
protected:
    // The folder path must be set before Restart(), which builds the file name from it.
    void SetUp() override {
        folder = temp.Path();
        Restart();
    }
    void TearDown() override { engine::Preferences::Close(); }
    // Closing comes first so that the same file is opened afresh. The path does not change, so
    // values saved earlier are found again.
    void Restart() {
        engine::Preferences::Close();
        engine::Preferences::Open((folder / "preferences.sqlite").string());
    }
    TobbleTestSupport::TempFolder temp{"tobble-statistics"};

    std::filesystem::path folder;
    StatisticsManager statistics;
};

TEST_F(StatisticsManagerTest, FreshInstallReadsTheDefaults) {
    EXPECT_TRUE(statistics.IsVibrationEnabled());
    EXPECT_TRUE(statistics.IsMusicEnabled());
    EXPECT_TRUE(statistics.IsSoundEnabled());
    EXPECT_EQ(statistics.CurrentLevelNumber(), 1);
    EXPECT_EQ(statistics.CurrentKeysCount(), 0);
    EXPECT_EQ(statistics.CurrentStarsCount(), 0);
    EXPECT_EQ(statistics.SoftCurrency(), 0);
    EXPECT_EQ(statistics.CountryCode(), "");
    EXPECT_FALSE(statistics.IsLocatedInChina());
}

// Reads back through a second manager, so nothing remembered inside the first one can satisfy the
// checks. Music is deliberately left unset and must still give its default, true, beside the two
// flags that were stored as off.
TEST_F(StatisticsManagerTest, ValuesSurviveARestart) {
    statistics.SetIsVibrationEnabled(false);
    statistics.SetIsSoundEnabled(false);
    statistics.SetCurrentLevelNumber(7);
    statistics.SetCurrentKeysCount(3);
    statistics.SetCurrentStarsCount(9);
    statistics.SetSoftCurrency(250);
    statistics.SetCountryCode("by");
    Restart();
    StatisticsManager later;
    EXPECT_FALSE(later.IsVibrationEnabled());
    EXPECT_TRUE(later.IsMusicEnabled());
    EXPECT_FALSE(later.IsSoundEnabled());
    EXPECT_EQ(later.CurrentLevelNumber(), 7);
    EXPECT_EQ(later.CurrentKeysCount(), 3);
    EXPECT_EQ(later.CurrentStarsCount(), 9);
    EXPECT_EQ(later.SoftCurrency(), 250);
    EXPECT_EQ(later.CountryCode(), "by");
    // The fallback of -1 separates a stored 0 from a missing key.
    EXPECT_EQ(engine::Preferences::GetInt(StatisticsManager::SettingsVibrationState, -1), 0);
}

// The listener packs its argument and the level readable at that moment into one number. Going
// from 1 to 4 gives 4 * 100 + 4 = 404; raising the event before storing would give 401. Setting
// the default 1 or repeating 4 changes nothing and must raise nothing.
TEST_F(StatisticsManagerTest, LevelChangeIsRaisedOnceAfterItIsStored) {
    std::vector<int> seen;
    statistics.OnCurrentLevelChanged().Add(
        [&](int level) { seen.push_back(level * 100 + statistics.CurrentLevelNumber()); });
    statistics.SetCurrentLevelNumber(1);
    statistics.SetCurrentLevelNumber(4);
    statistics.SetCurrentLevelNumber(4);
    EXPECT_EQ(seen, std::vector<int>{404});
}

// A flag counts as on when the stored number equals 1, not when it is merely non-zero.
TEST_F(StatisticsManagerTest, OnlyAStoredOneIsOn) {
    engine::Preferences::SetInt(StatisticsManager::SettingsMusicState, 2);
    EXPECT_FALSE(statistics.IsMusicEnabled());
}

TEST_F(StatisticsManagerTest, UnchangedCountIsNotWritten) {
    statistics.SetSoftCurrency(5);
    // Saving clears the unsaved mark, so a later mark could come only from the two calls that
    // follow.
    ASSERT_TRUE(engine::Preferences::Save());
    statistics.SetSoftCurrency(5);
    // Zero is already what a missing key reads as, so setting it must not even create the key.
    statistics.SetCurrentKeysCount(0);
    EXPECT_FALSE(engine::Preferences::Store().HasUnsavedChanges());
    EXPECT_FALSE(engine::Preferences::HasKey(StatisticsManager::CurrentKeysCountKey));
}

TEST_F(StatisticsManagerTest, ChinaIsRecognisedByItsCodeInEitherCase) {
    // The near misses rule out prefix matching and length-blind comparison. One manager serves the
    // whole loop, so going from "CN" to "ch" also shows that the answer follows the latest code.
    for (const auto& [code, china] : std::vector<std::pair<std::string, bool>>{
             {"cn", true}, {"CN", true}, {"ch", false}, {"c", false}, {"cnn", false}, {"", false}}) {
        statistics.SetCountryCode(code);
        EXPECT_EQ(statistics.IsLocatedInChina(), china) << code;
    }
}

}  // namespace
}  // namespace StatisticsManagerTests

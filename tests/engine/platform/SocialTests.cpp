/*
 * Checks that Social hands back the very platform object it was given, and null before one is set
 * or after it is cleared. It also pins the numbers behind TimeScope.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/social/Social.h"

namespace engine::test {
namespace {

// A platform that answers nothing; only its identity matters here.
class SilentPlatform final : public ISocialPlatform {
public:
    std::shared_ptr<ILocalUser> localUser() const override { return nullptr; }
    // The callbacks here are dropped without being run, so code that waits for an answer from this
    // platform would wait forever.
    void LoadUsers(const std::vector<std::string>&, std::function<void(ProfileList)>) override {}
    void ReportProgress(const std::string&, double, std::function<void(bool)>) override {}
    void LoadAchievementDescriptions(std::function<void(AchievementDescriptionList)>) override {}
    void LoadAchievements(std::function<void(AchievementList)>) override {}
    std::shared_ptr<IAchievement> CreateAchievement() override { return nullptr; }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) override {}
    void LoadScores(const std::string&, std::function<void(ScoreList)>) override {}
    std::shared_ptr<ILeaderboard> CreateLeaderboard() override { return nullptr; }
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
    void Authenticate(ILocalUser&, std::function<void(bool)>) override {}
    void Authenticate(ILocalUser&, std::function<void(bool, const std::string&)>) override {}
    void LoadFriends(ILocalUser&, std::function<void(bool)>) override {}
    void LoadScores(ILeaderboard&, std::function<void(bool)>) override {}
    bool GetLoading(const ILeaderboard&) const override { return false; }
};

// The active platform is static state shared by the whole test process. The first check holds only
// if no earlier test left one set, and clearing it at the end keeps that true for later tests.
TEST(Social, TheActivePlatformIsNoneUntilSetAndCanBeCleared) {
    EXPECT_EQ(Social::Active(), nullptr);
    const auto platform = std::make_shared<SilentPlatform>();
    Social::SetActive(platform);
    EXPECT_EQ(Social::Active(), platform);
    Social::SetActive(nullptr);
    EXPECT_EQ(Social::Active(), nullptr);
    // Pinned as numbers, so that inserting or reordering a value is noticed.
    EXPECT_EQ(static_cast<int>(TimeScope::Today), 0);
    EXPECT_EQ(static_cast<int>(TimeScope::Week), 1);
    EXPECT_EQ(static_cast<int>(TimeScope::AllTime), 2);
}

}  // namespace
}  // namespace engine::test

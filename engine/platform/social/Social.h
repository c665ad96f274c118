#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

namespace engine {

// The engine's social-platform contracts: a local user, user profiles, achievements and their
// descriptions, scores and leaderboards, and the active platform the engine's own social calls go
// to. A platform service (the phone's game service) implements them and makes itself active.

enum class UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };
// The period a leaderboard covers.
enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };
enum class UserScope { Global = 0, FriendsOnly = 1 };

struct Range {
    int from = 0;
    int count = 0;
};

class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
    // No image support: profiles carry none.
};

using ProfileList = std::optional<std::vector<std::shared_ptr<IUserProfile>>>;

class ILocalUser : public virtual IUserProfile {
public:
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual void Authenticate(std::function<void(bool, const std::string&)> callback) = 0;
    virtual void LoadFriends(std::function<void(bool)> callback) = 0;
    virtual ProfileList friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;
    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual std::string achievedDescription() const = 0;
    virtual std::string unachievedDescription() const = 0;
    virtual bool hidden() const = 0;
    virtual int points() const = 0;
};

class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual std::string id() const = 0;
    virtual double percentCompleted() const = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual DateTime lastReportedDate() const = 0;
    virtual void ReportProgress(std::function<void(bool)> callback) = 0;
};

class IScore {
public:
    virtual ~IScore() = default;
    virtual std::string leaderboardID() const = 0;
    virtual std::int64_t value() const = 0;
    virtual DateTime date() const = 0;
    virtual std::string formattedValue() const = 0;
    virtual std::string userID() const = 0;
    virtual int rank() const = 0;
    virtual void ReportScore(std::function<void(bool)> callback) = 0;
};

using AchievementList = std::optional<std::vector<std::shared_ptr<IAchievement>>>;
using AchievementDescriptionList = std::optional<std::vector<std::shared_ptr<IAchievementDescription>>>;
using ScoreList = std::optional<std::vector<std::shared_ptr<IScore>>>;

class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;
    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual TimeScope timeScope() const = 0;
    virtual UserScope userScope() const = 0;
    virtual Range range() const = 0;
    virtual std::uint32_t maxRange() const = 0;
    virtual bool loading() const = 0;
    virtual ScoreList scores() const = 0;
    virtual std::shared_ptr<IScore> localUserScore() const = 0;
    virtual void SetUserFilter(const std::vector<std::string>& userIds) = 0;
    virtual void LoadScores(std::function<void(bool)> callback) = 0;
};

class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    virtual std::shared_ptr<ILocalUser> localUser() const = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(ProfileList)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool)> callback) = 0;
    virtual void LoadAchievementDescriptions(std::function<void(AchievementDescriptionList)> callback) = 0;
    virtual void LoadAchievements(std::function<void(AchievementList)> callback) = 0;
    virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& board,
                             std::function<void(bool)> callback) = 0;
    virtual void LoadScores(const std::string& leaderboardId, std::function<void(ScoreList)> callback) = 0;
    virtual std::shared_ptr<ILeaderboard> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool, const std::string&)> callback) = 0;
    virtual void LoadFriends(ILocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void LoadScores(ILeaderboard& board, std::function<void(bool)> callback) = 0;
    virtual bool GetLoading(const ILeaderboard& board) const = 0;
};

// The platform the engine's social calls reach; none until a service makes itself active.
// Thread-safe.
class Social {
public:
    static std::shared_ptr<ISocialPlatform> Active();
    static void SetActive(std::shared_ptr<ISocialPlatform> platform);
};

}  // namespace engine

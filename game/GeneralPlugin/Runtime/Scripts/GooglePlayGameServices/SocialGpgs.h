/*
 * Declares the achievement, score and leaderboard objects that the game sees, and the social
 * object that creates them and talks to Java. The social object starts a request, reads the JSON
 * answer and hands out objects with a weak link back to it, through which they later report or
 * reload. Scores are plain values after construction, while a leaderboard changes with each answer
 * and locks what it stores. A dummy social object offers the same interface and answers its
 * callbacks at once, without Java.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/GpgsContracts.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/NativeRecords.h"

namespace Modules::General::GooglePlayGameServices {

namespace Gpgs = Abstraction::GooglePlayGameServices;

// One achievement, serving both as the progress and as the description the engine asks for. It is
// either built from a native record or created blank and filled in through the setters. It has no
// lock, so change it on one thread at a time.
class AchievementGpgs final : public Gpgs::IAchievementGpgs {
public:
    // Makes the blank achievement of SocialGpgs::CreateAchievement: no id, percentage 0 and no
    // social link until the setters are called.
    AchievementGpgs() = default;
    AchievementGpgs(const Gpgs::NativeAchievement& native, std::weak_ptr<Gpgs::ISocialGpgs> social);

    std::string id() const override { return achievementId; }
    std::string title() const override { return achievementTitle; }
    std::string achievedDescription() const override { return achieved; }
    std::string unachievedDescription() const override { return unachieved; }
    int points() const override { return achievementPoints; }
    double percentCompleted() const override { return percent; }
    // Comes from the state alone, not from the percentage: SetPercentCompleted(100) does not
    // change what this returns.
    bool completed() const override { return achievementState == Gpgs::AchievementState::Unlocked; }
    bool hidden() const override { return achievementState == Gpgs::AchievementState::Hidden; }
    engine::DateTime lastReportedDate() const override { return reported; }
    Gpgs::AchievementState State() const override { return achievementState; }
    Gpgs::AchievementType Type() const override { return achievementType; }
    int currentSteps() const override { return steps; }
    int totalSteps() const override { return total; }
    bool IsIncremental() const override { return achievementType == Gpgs::AchievementType::Incremental; }
    // NotImplementedException for an incremental achievement; false without a social object.
    void ReportProgress(std::function<void(bool)> callback) override;

    // The id is what ReportProgress sends to name the achievement, so set it before reporting on a
    // blank one.
    void SetId(std::string value) { achievementId = std::move(value); }
    // Stored without a range check. Only exactly 100 leads to an unlock when it is reported.
    void SetPercentCompleted(double value) { percent = value; }
    // Until a link is set, ReportProgress finds no social object and answers false.
    void SetSocial(std::weak_ptr<Gpgs::ISocialGpgs> value) { socialGpgs = std::move(value); }

private:
    std::string achievementId, achievementTitle, achieved, unachieved;
    // Worked out from the state or the steps when a native record is given, and sent as it stands
    // by ReportProgress.
    double percent = 0;
    engine::DateTime reported;
    int achievementPoints = 0;
    Gpgs::AchievementState achievementState = Gpgs::AchievementState::Unlocked;
    // The blank achievement is not incremental, so ReportProgress on it does not throw.
    Gpgs::AchievementType achievementType = Gpgs::AchievementType::Standart;
    int steps = 0;
    int total = 0;
    // Weak, so a list of achievements kept by the game does not hold the social object in memory.
    std::weak_ptr<Gpgs::ISocialGpgs> socialGpgs;
};

// One score on one board, with no setters: its values stay as they were when the answer was read.
// ReportScore submits the same value to the same board again.
class ScoreGpgs final : public Gpgs::IScoreGpgs {
public:
    ScoreGpgs(const Gpgs::NativeScore& native, std::string leaderboard,
              std::weak_ptr<Gpgs::ISocialGpgs> social);

    std::string leaderboardID() const override { return board; }
    std::int64_t value() const override { return scoreValue; }
    engine::DateTime date() const override { return scoreDate; }
    std::string formattedValue() const override { return formatted; }
    std::string userID() const override { return user; }
    // Clamped to the int range when the score is built, so a larger native rank shows as the
    // highest int.
    int rank() const override { return scoreRank; }
    void ReportScore(std::function<void(bool)> callback) override;

private:
    // The id used in the request, kept so that ReportScore knows where to submit.
    std::string board;
    std::int64_t scoreValue = 0;
    engine::DateTime scoreDate;
    std::string formatted, user;
    int scoreRank = 0;
    std::weak_ptr<Gpgs::ISocialGpgs> socialGpgs;
};

// A score table. Its scores, local score and loading flag are written on the Java thread and read
// anywhere, so they are locked.
class LeaderboardGpgs final : public Gpgs::ILeaderboardGpgs,
                              public std::enable_shared_from_this<LeaderboardGpgs> {
public:
    static constexpr const char* DefaultTitle = "Default";
    static constexpr std::uint32_t DefaultMaxRange = 25;

    // Uses the default scope AllTime and type CurrentPlayer; the other constructor starts from
    // this one and then replaces both.
    explicit LeaderboardGpgs(std::weak_ptr<Gpgs::ISocialGpgs> social);
    LeaderboardGpgs(std::weak_ptr<Gpgs::ISocialGpgs> social, engine::TimeScope scope,
                    Gpgs::LeaderboardType type);

    std::string id() const override { return boardId; }
    // Not locked, unlike the results. Set the id before the first load and not while a load is
    // running, because each request reads it.
    void SetId(std::string value) { boardId = std::move(value); }
    std::string title() const override { return boardTitle; }
    engine::TimeScope timeScope() const override { return scope; }
    Gpgs::LeaderboardType Type() const override { return type; }
    // A fixed number that does not depend on how many scores were loaded.
    std::uint32_t maxRange() const override { return DefaultMaxRange; }
    // NotImplementedException, as SetUserFilter.
    engine::UserScope userScope() const override;
    engine::Range range() const override;
    void SetUserFilter(const std::vector<std::string>& userIds) override;

    bool loading() const override;
    // Holds no list until a load has brought at least one score, so test the result before walking
    // it.
    engine::ScoreList scores() const override;
    // Null until a local score has been loaded. It is filled by LoadLocalUserScore, which
    // LoadScores also runs for types other than CurrentPlayer.
    std::shared_ptr<engine::IScore> localUserScore() const override;

    // The table, then for a type other than CurrentPlayer the local player's score: true only when
    // both came.
    void LoadScores(std::function<void(bool)> callback) override;
    // Can be called without loading the table first; it leaves the stored table untouched.
    void LoadLocalUserScore(std::function<void(bool)> callback) override;

private:
    // Locks the mutex, so it must not be called while that is held.
    void SetLoading(bool value);

    std::string boardId;
    std::string boardTitle = DefaultTitle;
    engine::TimeScope scope = engine::TimeScope::AllTime;
    Gpgs::LeaderboardType type = Gpgs::LeaderboardType::CurrentPlayer;
    std::weak_ptr<Gpgs::ISocialGpgs> socialGpgs;
    // Mutable so that the const getters can lock it. The id, title, scope and type are outside its
    // protection.
    mutable std::mutex mutex;
    bool isLoading = false;
    // Replaced only by an answer with entries; a failed load keeps the previous list.
    engine::ScoreList loaded;
    // Shared with callers of localUserScore, so a score they hold stays valid after a newer one
    // replaces it here.
    std::shared_ptr<engine::IScore> localScore;
};

// The social side of the game service on the Java class "com.zktrove.ZkSocialGPGS.ZkSocialGPGS"
// (through ZkAndroidJavaSingletone). Results arrive on the Java thread.
class SocialGpgs final : public Gpgs::ISocialGpgs, public std::enable_shared_from_this<SocialGpgs> {
public:
    // Only names the bound Java class.
    class ZkSocialGPGS;

    // Only stores the user and the client id; the Java side is set up later, in Activate. The
    // settings object is read here once and not kept, so a later change to it has no effect.
    SocialGpgs(std::shared_ptr<Gpgs::ILocalUserGpgs> localUser,
               std::shared_ptr<Gpgs::IGpgsSettings> settings);

    std::shared_ptr<engine::ILocalUser> localUser() const override { return user; }
    // Makes this the engine's active social platform, then "ZkSocialGPGSInit" (null without an id).
    void Activate() override;
    void SignOut() override;
    // Follows the same client id that GetServerAuthCode checks, so when this is false that method
    // returns an empty text.
    bool IsRequestedAuthCode() const override { return !webClientId.empty(); }
    // "" without a Java call when no web client id is set.
    std::string GetServerAuthCode() override;
    bool HasPermission(Gpgs::GooglePermission permission) override;
    // The answer arrives through the callback on the Java thread. An empty callback is allowed:
    // the request is still made.
    void RequestPermission(Gpgs::GooglePermission permission, std::function<void(bool)> callback) override;
    Gpgs::LeaderboardConfiguration GetLeaderboardConfiguration() const override;
    void SetLeaderboardConfiguration(Gpgs::LeaderboardConfiguration configuration) override;

    // Only a progress of exactly 100 unlocks; anything else answers false at once.
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool)> callback) override;
    void LoadAchievementDescriptions(
        std::function<void(engine::AchievementDescriptionList)> callback) override;
    // An empty callback makes this and the description request do nothing at all.
    void LoadAchievements(std::function<void(engine::AchievementList)> callback) override;
    std::shared_ptr<engine::IAchievement> CreateAchievement() override;
    void ShowAchievementsUI() override;
    void ReportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> callback) override;
    void LoadScores(const std::string& leaderboardId, Gpgs::LeaderboardType type, engine::TimeScope timeScope,
                    int rowCount, std::function<void(engine::ScoreList)> callback) override;
    // Fills in the type, scope and row count from the current leaderboard configuration.
    void LoadScores(const std::string& leaderboardId,
                    std::function<void(engine::ScoreList)> callback) override;
    void LoadScores(engine::ILeaderboard& board, std::function<void(bool)> callback) override;
    // Asks the board itself, since each board tracks its own loading and this object keeps no list
    // of them.
    bool GetLoading(const engine::ILeaderboard& board) const override { return board.loading(); }
    std::shared_ptr<engine::ILeaderboard> CreateLeaderboard() override;
    void ShowLeaderboardUI() override;

    // These do nothing and never call back.
    void LoadUsers(const std::vector<std::string>&, std::function<void(engine::ProfileList)>) override {}
    void Authenticate(engine::ILocalUser&, std::function<void(bool)>) override {}
    void Authenticate(engine::ILocalUser&, std::function<void(bool, const std::string&)>) override {}
    void LoadFriends(engine::ILocalUser&, std::function<void(bool)>) override {}

    // The achievements of a list answer, or none (empty, unreadable or no entries).
    static std::optional<std::vector<std::shared_ptr<AchievementGpgs>>> ReadAchievements(
        const std::string& json, std::weak_ptr<Gpgs::ISocialGpgs> social);
    // The scores of an answer: one object for CurrentPlayer, else a list; none when unreadable.
    static engine::ScoreList ReadScores(const std::string& json, Gpgs::LeaderboardType type,
                                        const std::string& leaderboardId,
                                        std::weak_ptr<Gpgs::ISocialGpgs> social);

private:
    std::shared_ptr<Gpgs::ILocalUserGpgs> user;
    // Written only in the constructor, so it is read without the lock. Empty means that no client
    // id is set: Activate then sends a default JavaValue in its place.
    std::string webClientId;
    // Guards the leaderboard configuration and nothing else. It is not held during Java calls or
    // callbacks.
    mutable std::mutex mutex;
    Gpgs::LeaderboardConfiguration configuration;
};

// Every request answered with failure, or no array, at once.
class SocialGpgsDummy final : public Gpgs::ISocialGpgs {
public:
    // Null here and for the two Create methods below, so callers of the interface must check these
    // results before using them.
    std::shared_ptr<engine::ILocalUser> localUser() const override { return nullptr; }
    void Activate() override {}
    void SignOut() override {}
    bool IsRequestedAuthCode() const override { return false; }
    std::string GetServerAuthCode() override { return {}; }
    bool HasPermission(Gpgs::GooglePermission) override { return false; }
    void RequestPermission(Gpgs::GooglePermission, std::function<void(bool)> callback) override {
        False(callback);
    }
    Gpgs::LeaderboardConfiguration GetLeaderboardConfiguration() const override { return configuration; }
    // The one piece of state the dummy keeps: what is set here is returned by the getter, without
    // a lock.
    void SetLeaderboardConfiguration(Gpgs::LeaderboardConfiguration value) override { configuration = value; }
    // Even a progress of exactly 100, which the real object would turn into an unlock, gets false.
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override {
        False(callback);
    }
    void LoadAchievementDescriptions(
        std::function<void(engine::AchievementDescriptionList)> callback) override {
        if (callback) {
            callback(std::nullopt);
        }
    }
    void LoadAchievements(std::function<void(engine::AchievementList)> callback) override {
        if (callback) {
            callback(std::nullopt);
        }
    }
    std::shared_ptr<engine::IAchievement> CreateAchievement() override { return nullptr; }
    void ShowAchievementsUI() override {}
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> callback) override {
        False(callback);
    }
    void LoadScores(const std::string&, Gpgs::LeaderboardType, engine::TimeScope, int,
                    std::function<void(engine::ScoreList)> callback) override {
        NoScores(callback);
    }
    void LoadScores(const std::string&, std::function<void(engine::ScoreList)> callback) override {
        NoScores(callback);
    }
    // Does not call LoadScores on the board, so its scores and loading flag stay as they are.
    void LoadScores(engine::ILeaderboard&, std::function<void(bool)> callback) override { False(callback); }
    bool GetLoading(const engine::ILeaderboard&) const override { return false; }
    std::shared_ptr<engine::ILeaderboard> CreateLeaderboard() override { return nullptr; }
    void ShowLeaderboardUI() override {}
    void LoadUsers(const std::vector<std::string>&,
                   std::function<void(engine::ProfileList)> callback) override {
        if (callback) {
            callback(std::nullopt);
        }
    }
    void Authenticate(engine::ILocalUser&, std::function<void(bool)> callback) override { False(callback); }
    // Fails with an empty message, so a caller must not count on text explaining the failure.
    void Authenticate(engine::ILocalUser&, std::function<void(bool, const std::string&)> callback) override {
        if (callback) {
            callback(false, std::string());
        }
    }
    void LoadFriends(engine::ILocalUser&, std::function<void(bool)> callback) override { False(callback); }

private:
    // Runs the callback inside the request itself, before it returns. A caller must therefore have
    // its own state ready, and hold no lock the callback needs, before it makes the request.
    static void False(const std::function<void(bool)>& callback) {
        if (callback) {
            callback(false);
        }
    }
    // Passes nullopt and not an empty list, which is also how the real object reports an answer it
    // cannot read.
    static void NoScores(const std::function<void(engine::ScoreList)>& callback) {
        if (callback) {
            callback(std::nullopt);
        }
    }
    Gpgs::LeaderboardConfiguration configuration;
};

// Empty on purpose: no object of it is needed, as it serves only as the type argument that selects
// the Java class in ZkAndroidJavaSingletone. Defined here, after SocialGpgs, which only declares
// it.
class SocialGpgs::ZkSocialGPGS {};

}  // namespace Modules::General::GooglePlayGameServices

// Stands outside the namespace, so the type is written with its full path. The two texts are
// separate from that path, and the compiler does not compare them with it when the class is
// renamed or moved.
ENGINE_REGISTER_TYPE(Modules::General::GooglePlayGameServices::SocialGpgs::ZkSocialGPGS,
                     "Modules.General.GooglePlayGameServices", "ZkSocialGPGS");

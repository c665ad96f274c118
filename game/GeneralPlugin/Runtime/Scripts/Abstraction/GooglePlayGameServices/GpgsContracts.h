/*
 * Sets out the contracts for the game service: settings, sign-in, achievements, leaderboards and
 * saved progress. The social types extend the engine's own social interfaces, so code written
 * against those can also work with these objects. Slow operations report through callbacks, and
 * saved games report through two events that carry a bool. Saved progress is a separate interface
 * with its own Initialize and load calls.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/platform/social/Social.h"

namespace Modules::General::Abstraction::GooglePlayGameServices {

enum class GooglePermission { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };
// The numbers are fixed explicitly because NativeAchievement reads this enum as a stored field and
// prints it as an integer. Unlocked is 0 and is also that record's default.
enum class AchievementState { Unlocked = 0, Revealed = 1, Hidden = 2 };
enum class AchievementType { Standart = 0, Incremental = 1 };
enum class LeaderboardType { CurrentPlayer = 0, Centered = 1, Top = 2 };
// Distinct from engine::TimeScope, which LeaderboardConfiguration and LoadScores take; the two
// enums do not convert into each other implicitly.
enum class LeaderboardTimeSpan { Daily = 0, Weekly = 1, AllTime = 2 };

// Passed and returned by value, so changing a copy has no effect until it is given to
// SetLeaderboardConfiguration.
struct LeaderboardConfiguration {
    LeaderboardType leaderboardType = LeaderboardType::CurrentPlayer;
    engine::TimeScope timeScope = engine::TimeScope::Today;
    int rowCount = 0;
};

class IGpgsSettings {
public:
    virtual ~IGpgsSettings() = default;
    virtual bool IsGpgsEnabled() const = 0;
    virtual std::string AppId() const = 0;
    virtual std::string WebClientId() const = 0;
};

class ILocalUserGpgs : public engine::ILocalUser {};

// Both bases offer id and hidden, so the using-declarations pick the IAchievement ones; without
// them a call through this type would be ambiguous.
class IAchievementGpgs : public engine::IAchievement, public engine::IAchievementDescription {
public:
    using engine::IAchievement::hidden;
    using engine::IAchievement::id;
    virtual AchievementState State() const = 0;
    virtual AchievementType Type() const = 0;
    virtual int currentSteps() const = 0;
    virtual int totalSteps() const = 0;
    virtual bool IsIncremental() const = 0;
};

class IScoreGpgs : public engine::IScore {};

class ILeaderboardGpgs : public engine::ILeaderboard {
public:
    virtual LeaderboardType Type() const = 0;
    virtual void LoadLocalUserScore(std::function<void(bool)> callback) = 0;
};

// Declaring a LoadScores overload here would hide the inherited ones, so the using-declaration
// brings them back and both forms can be called through this type.
class ISocialGpgs : public engine::ISocialPlatform {
public:
    virtual void Activate() = 0;
    virtual void SignOut() = 0;
    virtual bool IsRequestedAuthCode() const = 0;
    virtual std::string GetServerAuthCode() = 0;
    virtual bool HasPermission(GooglePermission permission) = 0;
    virtual void RequestPermission(GooglePermission permission, std::function<void(bool)> callback) = 0;
    virtual LeaderboardConfiguration GetLeaderboardConfiguration() const = 0;
    virtual void SetLeaderboardConfiguration(LeaderboardConfiguration configuration) = 0;
    // The five-argument score request; the time scope is sent as 0, 1 or 2.
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardType type,
                            engine::TimeScope timeScope, int rowCount,
                            std::function<void(engine::ScoreList)> callback) = 0;
    using engine::ISocialPlatform::LoadScores;
};

// The player's progress as one dictionary saved on the game service as one JSON object.
class ISavedGamesGpgs {
public:
    virtual ~ISavedGamesGpgs() = default;
    // Both events are returned by reference, so handlers are attached to the implementation's own
    // event and not to a copy.
    virtual engine::ThreadSafeEvent<bool>& OnProgressLoad() = 0;
    virtual engine::ThreadSafeEvent<bool>& OnProgressSaved() = 0;
    virtual bool IsAuthenticated() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Initialize() = 0;
    // Each setter takes a key, a value and shouldSaveImmediately, which asks for the write to be
    // saved at once. Save() is the separate request that stores the progress without changing a
    // key.
    virtual void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) = 0;
    virtual void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) = 0;
    virtual void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) = 0;
    virtual void SetInt(const std::string& key, int value, bool shouldSaveImmediately) = 0;
    virtual void SetDateTime(const std::string& key, engine::DateTime value, bool shouldSaveImmediately) = 0;
    virtual void SetString(const std::string& key, const std::string& value, bool shouldSaveImmediately) = 0;
    // The getters take the default from the caller, so one key can have different fallbacks in
    // different places. Use HasKey to tell a stored value from a default that happens to equal it.
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual engine::DateTime GetDateTime(const std::string& key, engine::DateTime defaultValue) = 0;
    // No string: std::nullopt (the dummy).
    virtual std::optional<std::string> GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    virtual void LoadGameProgress() = 0;
    virtual void DeleteGameProgress() = 0;
};

}  // namespace Modules::General::Abstraction::GooglePlayGameServices

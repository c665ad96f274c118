/*
 * Carries achievements, scores, leaderboards and permissions between the engine's social
 * interfaces and static methods of a Java class. A request wraps its callback in a Java proxy; the
 * answer comes back later on the Java thread, as a bool or as JSON text that is parsed into
 * AchievementGpgs or ScoreGpgs objects. Those objects and the leaderboards hold only a weak link
 * to SocialGpgs and send their own reports and loads back through it. SocialGpgs and
 * LeaderboardGpgs must be owned by a shared_ptr, because pending answers find them through
 * weak_from_this.
 */
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SocialGpgs.h"

#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"

namespace Modules::General::GooglePlayGameServices {

namespace {

using Java = ZkAndroidJavaSingletone<SocialGpgs::ZkSocialGPGS>;

// Clamps a 64-bit value into the range of int, where a plain cast would change its size or sign:
// 3000000000 becomes 2147483647, not a negative number. Used for achievement points and score
// ranks, which the engine interfaces give as int.
int Narrow(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Wraps a bool callback for Java. The check for an empty callback sits inside the proxy, so
// callers may pass one without testing it; calling an empty std::function would throw
// std::bad_function_call.
engine::JavaProxyRef BoolProxy(std::function<void(bool)> callback) {
    return ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(bool)>([callback](bool result) {
                                                    if (callback) {
                                                        callback(result);
                                                    }
                                                }),
                                                -1);
}

// Unlike BoolProxy, this calls the handler unchecked, so it must not be empty. The load methods
// pass a lambda of their own and return early when the user's callback is missing.
engine::JavaProxyRef TextProxy(std::function<void(const std::string&)> handler) {
    return ZkAndroidJavaCallback::ProxyCallback(
        engine::Delegate<void(const std::string&)>([handler](const std::string& text) { handler(text); }),
        -1);
}

// Builds a default record and lets the reader fill it from one JSON value, so T needs a default
// constructor. The source text labels the data for the reader. An exception from the reader passes
// through to ReadAchievements or ReadScores, which catch it.
template <class T>
T ReadRecord(const engine::Json& json, const char* source) {
    T record;
    engine::ContentReader reader(source, json);
    reader.Read(record);
    return record;
}

}  // namespace

// Copies one native record into the engine's view of an achievement. The record has a single
// description, which serves as both the achieved and the unachieved text.
AchievementGpgs::AchievementGpgs(const Gpgs::NativeAchievement& native,
                                 std::weak_ptr<Gpgs::ISocialGpgs> social)
    : achievementId(native.id),
      achievementTitle(native.name),
      achieved(native.description),
      unachieved(native.description),
      reported(native.LastReportedDate()),
      achievementPoints(Narrow(native.xpValue)),
      achievementState(native.state),
      achievementType(native.type),
      steps(native.currentSteps),
      total(native.totalSteps),
      socialGpgs(std::move(social)) {
    // The percentage is derived, not read. With steps it is their share, so 3 of 10 gives 30.0,
    // and a total of 0 or less gives 0.0 instead of a division by zero. Without steps it is 100.0
    // when unlocked and 0.0 otherwise. The type, state and step members are already set by the
    // initialiser list when this runs.
    if (IsIncremental()) {
        percent = total <= 0 ? 0.0 : static_cast<double>(steps) / static_cast<double>(total) * 100.0;
    } else {
        percent = completed() ? 100.0 : 0.0;
    }
}

// Sends the stored percentage through SocialGpgs::ReportProgress, which unlocks only at exactly
// 100. An achievement read as still locked holds 0.0, so its percentage has to be raised first.
void AchievementGpgs::ReportProgress(std::function<void(bool)> callback) {
    if (IsIncremental()) {
        // Thrown before the callback is touched, so an incremental achievement gives the caller an
        // exception and no answer.
        throw engine::NotImplementedException();
    }
    // Locking the weak link keeps the social object alive for the length of this call. If it is
    // already gone, the caller is told false at once, on its own thread.
    const auto social = socialGpgs.lock();
    if (!social) {
        CustomDebug::Log("Can't report progress for achievement!");
        if (callback) {
            callback(false);
        }
        return;
    }
    social->ReportProgress(achievementId, percent, std::move(callback));
}

// Binds one native score to the leaderboard it was requested for. The board id comes from the
// request as a separate argument, and the rank is clamped to int.
ScoreGpgs::ScoreGpgs(const Gpgs::NativeScore& native, std::string leaderboard,
                     std::weak_ptr<Gpgs::ISocialGpgs> social)
    : board(std::move(leaderboard)),
      scoreValue(native.score),
      scoreDate(native.Date()),
      formatted(native.displayScore),
      user(native.playerId),
      scoreRank(Narrow(native.rank)),
      socialGpgs(std::move(social)) {}

// Submits this same value to this same board again through the social object, or answers false at
// once when that object is gone.
void ScoreGpgs::ReportScore(std::function<void(bool)> callback) {
    const auto social = socialGpgs.lock();
    if (!social) {
        CustomDebug::Log("Can't report score!!!");
        if (callback) {
            callback(false);
        }
        return;
    }
    social->ReportScore(scoreValue, board, std::move(callback));
}

LeaderboardGpgs::LeaderboardGpgs(std::weak_ptr<Gpgs::ISocialGpgs> social) : socialGpgs(std::move(social)) {}

// A delegating constructor cannot initialise other members in its list, so the scope and type are
// assigned in the body, over their defaults.
LeaderboardGpgs::LeaderboardGpgs(std::weak_ptr<Gpgs::ISocialGpgs> social, engine::TimeScope timeScope,
                                 Gpgs::LeaderboardType leaderboardType)
    : LeaderboardGpgs(std::move(social)) {
    scope = timeScope;
    type = leaderboardType;
}

engine::UserScope LeaderboardGpgs::userScope() const {
    throw engine::NotImplementedException();
}
engine::Range LeaderboardGpgs::range() const {
    throw engine::NotImplementedException();
}
void LeaderboardGpgs::SetUserFilter(const std::vector<std::string>&) {
    throw engine::NotImplementedException();
}

bool LeaderboardGpgs::loading() const {
    std::lock_guard lock(mutex);
    return isLoading;
}

// Returns the list by value, taken under the lock, so the caller can walk it while a new answer
// replaces the stored one.
engine::ScoreList LeaderboardGpgs::scores() const {
    std::lock_guard lock(mutex);
    return loaded;
}

std::shared_ptr<engine::IScore> LeaderboardGpgs::localUserScore() const {
    std::lock_guard lock(mutex);
    return localScore;
}

// Takes the mutex itself. Calling it with the mutex already held would deadlock, which is why the
// answer handlers call it outside their locked blocks.
void LeaderboardGpgs::SetLoading(bool value) {
    std::lock_guard lock(mutex);
    isLoading = value;
}

// Loads in up to two steps: the table of this board's type, then the local player's own score
// unless the table was already that. The loading flag stays set between the steps, and the
// callback is handed on to the second one, which then gives the final answer.
void LeaderboardGpgs::LoadScores(std::function<void(bool)> callback) {
    const auto social = socialGpgs.lock();
    if (!social) {
        CustomDebug::Log("Error: can't load scores!");
        if (callback) {
            callback(false);
        }
        return;
    }
    // Set before the request goes out, so that an early answer cannot clear the flag first and
    // leave it stuck at true.
    SetLoading(true);
    // The pending request holds the board weakly, so it does not keep an abandoned board alive. If
    // the board is gone when the answer comes, the answer is dropped and the callback is not
    // called.
    std::weak_ptr<LeaderboardGpgs> weak = weak_from_this();
    social->LoadScores(boardId, type, scope, -1, [weak, callback](engine::ScoreList answer) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // No list and an empty list both count as failure. The scores of an earlier successful
        // load stay in place.
        if (!answer || answer->empty()) {
            self->SetLoading(false);
            if (callback) {
                callback(false);
            }
            return;
        }
        {
            // The lock covers only the store of the list. It must be released before SetLoading or
            // LoadLocalUserScore, which lock the same mutex.
            std::lock_guard lock(self->mutex);
            self->loaded = std::move(answer);
        }
        // For this type the answer is already the player's own score, so a second request would
        // fetch the same thing.
        if (self->type == Gpgs::LeaderboardType::CurrentPlayer) {
            self->SetLoading(false);
            if (callback) {
                callback(true);
            }
            return;
        }
        self->LoadLocalUserScore(callback);
    });
}

// Asks for the same board and scope but always with the CurrentPlayer type, whatever the board's
// own type is. It works on its own and as the second step of LoadScores.
void LeaderboardGpgs::LoadLocalUserScore(std::function<void(bool)> callback) {
    const auto social = socialGpgs.lock();
    if (!social) {
        CustomDebug::Log("Error: can't load local user scores!");
        if (callback) {
            callback(false);
        }
        return;
    }
    SetLoading(true);
    std::weak_ptr<LeaderboardGpgs> weak = weak_from_this();
    social->LoadScores(boardId, Gpgs::LeaderboardType::CurrentPlayer, scope, -1,
                       [weak, callback](engine::ScoreList answer) {
                           const auto self = weak.lock();
                           if (!self) {
                               return;
                           }
                           bool found = false;
                           {
                               // The flag and the score change under one lock, so a reader that
                               // sees loading finished also sees the new score.
                               std::lock_guard lock(self->mutex);
                               self->isLoading = false;
                               // ReadScores returns a CurrentPlayer answer as a list of one, so
                               // the front entry is the player's score. Without one, the earlier
                               // local score is kept and the callback gets false.
                               if (answer && !answer->empty()) {
                                   self->localScore = answer->front();
                                   found = true;
                               }
                           }
                           // Called after the lock is released, so the callback may read scores or
                           // localUserScore on this board without a deadlock.
                           if (callback) {
                               callback(found);
                           }
                       });
}

// The settings may be null; the client id is then empty, the same as when none is configured.
SocialGpgs::SocialGpgs(std::shared_ptr<Gpgs::ILocalUserGpgs> localUser,
                       std::shared_ptr<Gpgs::IGpgsSettings> settings)
    : user(std::move(localUser)), webClientId(settings ? settings->WebClientId() : std::string()) {}

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns this object, so it
// cannot be activated from a constructor or on the stack.
void SocialGpgs::Activate() {
    CustomDebug::Log("Activate social for Android");
    engine::Social::SetActive(shared_from_this());
    Java::CallStatic("ZkSocialGPGSInit",
                     {webClientId.empty() ? engine::JavaValue() : engine::JavaValue(webClientId)});
}

void SocialGpgs::SignOut() {
    Java::CallStatic("ZkSocialGPGSSignOut");
}

std::string SocialGpgs::GetServerAuthCode() {
    if (webClientId.empty()) {
        return {};
    }
    return Java::CallStatic<std::string>("ZkSocialGPGSGetServerAuthCode");
}

// The enum's number is what Java receives, here and in RequestPermission, so its values have to
// stay in step with the Java side.
bool SocialGpgs::HasPermission(Gpgs::GooglePermission permission) {
    return Java::CallStatic<bool>("ZkSocialGPGSHasPermission", {static_cast<std::int32_t>(permission)});
}

void SocialGpgs::RequestPermission(Gpgs::GooglePermission permission, std::function<void(bool)> callback) {
    Java::CallStatic("ZkSocialGPGSRequestPermission",
                     {static_cast<std::int32_t>(permission), BoolProxy(std::move(callback))});
}

// Returns a copy made under the lock, so a caller gets the type, scope and row count of one single
// setting even if another thread sets a new one.
Gpgs::LeaderboardConfiguration SocialGpgs::GetLeaderboardConfiguration() const {
    std::lock_guard lock(mutex);
    return configuration;
}

void SocialGpgs::SetLeaderboardConfiguration(Gpgs::LeaderboardConfiguration value) {
    std::lock_guard lock(mutex);
    configuration = value;
}

void SocialGpgs::ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool)> callback) {
    // An exact comparison: 100.0 unlocks, while 99.9 or 50 makes no Java call and answers false on
    // the caller's thread. The callback is moved into the proxy, so this branch has to return
    // before the code below uses it.
    if (progress == 100.0) {
        Java::CallStatic("ZkSocialGPGSUnlockAchievement", {achievementId, BoolProxy(std::move(callback))});
        return;
    }
    if (callback) {
        callback(false);
    }
}

// Turns the answer text into achievements. Empty text, a value that is not an array and an array
// without entries all give nullopt, so a returned list has at least one entry.
std::optional<std::vector<std::shared_ptr<AchievementGpgs>>> SocialGpgs::ReadAchievements(
    const std::string& json, std::weak_ptr<Gpgs::ISocialGpgs> social) {
    if (json.empty()) {
        return std::nullopt;
    }
    try {
        const engine::Json root = engine::ContentReader::Parse(json, "achievements");
        if (!root.is_array() || root.empty()) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<AchievementGpgs>> achievements;
        for (const auto& entry : root) {
            // An exception while reading one entry leaves the loop, and the entries read before it
            // are discarded too. The result is the whole list or none.
            achievements.push_back(std::make_shared<AchievementGpgs>(
                ReadRecord<Gpgs::NativeAchievement>(entry, "achievements"), social));
        }
        return achievements;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[Gpgs] the achievements could not be read: ") + error.what());
        return std::nullopt;
    }
}

void SocialGpgs::LoadAchievements(std::function<void(engine::AchievementList)> callback) {
    // Without a callback nobody could receive the result, so no Java call is made.
    if (!callback) {
        return;
    }
    // Each achievement gets this weak link for its later ReportProgress. Neither the pending
    // request nor the list keeps the social object alive.
    std::weak_ptr<Gpgs::ISocialGpgs> weak = weak_from_this();
    Java::CallStatic(
        "ZkSocialGPGSLoadAchievements", {TextProxy([weak, callback](const std::string& json) {
            const auto read = ReadAchievements(json, weak);
            if (!read) {
                callback(std::nullopt);
                return;
            }
            // A vector of AchievementGpgs pointers does not convert to a vector of interface
            // pointers, so a new one is built from the range. Only the pointers are copied; the
            // objects are shared.
            callback(std::vector<std::shared_ptr<engine::IAchievement>>(read->begin(), read->end()));
        })});
}

// Sends the same Java request as LoadAchievements, since one AchievementGpgs carries both the
// progress and the description; only the interface type of the resulting list differs.
void SocialGpgs::LoadAchievementDescriptions(
    std::function<void(engine::AchievementDescriptionList)> callback) {
    if (!callback) {
        return;
    }
    std::weak_ptr<Gpgs::ISocialGpgs> weak = weak_from_this();
    Java::CallStatic("ZkSocialGPGSLoadAchievements", {TextProxy([weak, callback](const std::string& json) {
                         const auto read = ReadAchievements(json, weak);
                         if (!read) {
                             callback(std::nullopt);
                             return;
                         }
                         callback(std::vector<std::shared_ptr<engine::IAchievementDescription>>(read->begin(),
                                                                                                read->end()));
                     })});
}

// The new achievement has no id and a percentage of 0. Both must be set before ReportProgress can
// unlock anything; the social link is already in place.
std::shared_ptr<engine::IAchievement> SocialGpgs::CreateAchievement() {
    auto achievement = std::make_shared<AchievementGpgs>();
    achievement->SetSocial(weak_from_this());
    return achievement;
}

void SocialGpgs::ShowAchievementsUI() {
    Java::CallStatic("ZkSocialGPGSShowAchievementsUI");
}

// The score passes to Java as a full 64-bit number; only ranks are narrowed to int.
void SocialGpgs::ReportScore(std::int64_t score, const std::string& board,
                             std::function<void(bool)> callback) {
    Java::CallStatic("ZkSocialGPGSSubmitScore", {score, board, BoolProxy(std::move(callback))});
}

// The requested type decides the expected shape: one object for CurrentPlayer, an array for the
// rest. Both come back as a list, so callers need not tell them apart. A mismatched shape gives
// nullopt.
engine::ScoreList SocialGpgs::ReadScores(const std::string& json, Gpgs::LeaderboardType type,
                                         const std::string& leaderboardId,
                                         std::weak_ptr<Gpgs::ISocialGpgs> social) {
    if (json.empty()) {
        return std::nullopt;
    }
    try {
        const engine::Json root = engine::ContentReader::Parse(json, "scores");
        std::vector<std::shared_ptr<engine::IScore>> scores;
        if (type == Gpgs::LeaderboardType::CurrentPlayer) {
            if (!root.is_object()) {
                return std::nullopt;
            }
            scores.push_back(std::make_shared<ScoreGpgs>(ReadRecord<Gpgs::NativeScore>(root, "scores"),
                                                         leaderboardId, social));
            return scores;
        }
        if (!root.is_array()) {
            return std::nullopt;
        }
        // An empty array gives an empty list here, not nullopt as in ReadAchievements.
        // LeaderboardGpgs::LoadScores treats the two alike.
        for (const auto& entry : root) {
            scores.push_back(std::make_shared<ScoreGpgs>(ReadRecord<Gpgs::NativeScore>(entry, "scores"),
                                                         leaderboardId, social));
        }
        return scores;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[Gpgs] the scores could not be read: ") + error.what());
        return std::nullopt;
    }
}

void SocialGpgs::LoadScores(const std::string& leaderboardId, Gpgs::LeaderboardType type,
                            engine::TimeScope timeScope, int rowCount,
                            std::function<void(engine::ScoreList)> callback) {
    if (!callback) {
        return;
    }
    const int scope = static_cast<int>(timeScope);
    // Java gets 0, 1 or 2: scopes 0 and 1 pass unchanged and every other value, such as 5, is sent
    // as 2.
    const int span = scope == 0 || scope == 1 ? scope : 2;
    std::weak_ptr<Gpgs::ISocialGpgs> weak = weak_from_this();
    Java::CallStatic("ZkSocialGPGSLoadScores",
                     {leaderboardId, static_cast<std::int32_t>(type), span, rowCount,
                      TextProxy([weak, type, leaderboardId, callback](const std::string& json) {
                          callback(ReadScores(json, type, leaderboardId, weak));
                      })});
}

void SocialGpgs::LoadScores(const std::string& leaderboardId,
                            std::function<void(engine::ScoreList)> callback) {
    // Takes the configuration once, so the type, scope and row count of the request belong
    // together.
    const auto config = GetLeaderboardConfiguration();
    LoadScores(leaderboardId, config.leaderboardType, config.timeScope, config.rowCount, std::move(callback));
}

// Leaves the work to the board, which calls back into the four-setting LoadScores with its own id,
// type and scope and keeps the result itself.
void SocialGpgs::LoadScores(engine::ILeaderboard& board, std::function<void(bool)> callback) {
    board.LoadScores(std::move(callback));
}

// The board takes the configured scope and type as they are now; a later
// SetLeaderboardConfiguration does not change it. It has no id yet, so set one before loading.
std::shared_ptr<engine::ILeaderboard> SocialGpgs::CreateLeaderboard() {
    const auto config = GetLeaderboardConfiguration();
    return std::make_shared<LeaderboardGpgs>(weak_from_this(), config.timeScope, config.leaderboardType);
}

void SocialGpgs::ShowLeaderboardUI() {
    Java::CallStatic("ZkSocialGPGSShowLeaderboardUI");
}

}  // namespace Modules::General::GooglePlayGameServices

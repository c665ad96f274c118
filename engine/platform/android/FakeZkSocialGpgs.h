#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/java/Looper.h"

namespace engine {

// The Android side of the platform game service: sign-in and the local player, permissions and the
// server auth code, achievements and leaderboards, and saved games. Results come back from the
// Java thread through the proxies given; the saved game is kept in
// <persistent-data>/platform/saved_game.json. Made and owned by FakeAndroidSide; tests script the
// sign-in, the player, the achievements and the score tables.
class FakeZkSocialGpgs : public std::enable_shared_from_this<FakeZkSocialGpgs> {
public:
    static constexpr const char* SocialClassName = "com.zktrove.ZkSocialGPGS.ZkSocialGPGS";
    static constexpr const char* LocalUserClassName = "com.zktrove.ZkSocialGPGS.ZkLocalUserGPGS";
    static constexpr const char* SavedGamesClassName = "com.zktrove.ZkSocialGPGS.ZkSavedGamesGPGS";

    FakeZkSocialGpgs(JavaVm& vm, std::shared_ptr<Looper> looper);
    void Register();

    // Whether the next sign-ins succeed (true unless set), and the player they sign in.
    void SetSignInSucceeds(bool succeeds);
    void SetPlayer(std::string displayName, std::string id);
    void SetUnderage(bool underage);
    void SetServerAuthCode(std::optional<std::string> code);
    void SetPermissionGranted(int permission, bool granted);
    // Achievements as the service lists them (a JSON array of achievement records).
    void SetAchievements(Json achievements);
    // The JSON the service answers for a leaderboard query (any id, type and span).
    void SetScoresAnswer(std::string json);

    bool IsSignedIn() const;
    std::string WebClientId() const;
    std::map<std::string, std::int64_t> SubmittedScores() const;
    int ScreensShown() const;

private:
    void Answer(const JavaProxyRef& callback, JavaArgs args);
    std::string SavedGamePath() const;

    JavaVm& _vm;
    std::shared_ptr<Looper> _looper;
    mutable std::mutex _mutex;
    bool _signInSucceeds = true;
    bool _signedIn = false;
    bool _underage = false;
    std::string _displayName = "Player";
    std::string _playerId = "g0000000000000000000";
    std::string _webClientId;
    std::optional<std::string> _serverAuthCode;
    std::map<int, bool> _permissions;
    Json _achievements = Json::array();
    std::string _scoresAnswer;
    std::map<std::string, std::int64_t> _scores;
    int _screensShown = 0;
    JavaProxyRef _savedCallback;
    JavaProxyRef _loadedCallback;
};

}  // namespace engine

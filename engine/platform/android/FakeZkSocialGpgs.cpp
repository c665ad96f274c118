/*
 * Plays the game-service side for sign-in, achievements, scores, permissions and one saved game,
 * with state in memory apart from the saved game, which is a file. Register defines the Java
 * methods of three classes. A request with a callback changes or reads state under the mutex,
 * releases it, and passes the result to Answer, which posts the proxy call to the looper. Most
 * answers depend on the signed-in flag, so a test normally authenticates first. The setters script
 * the answers and the getters show what native code asked for.
 */
#include "engine/platform/android/FakeZkSocialGpgs.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

FakeZkSocialGpgs::FakeZkSocialGpgs(JavaVm& vm, std::shared_ptr<Looper> looper)
    : _vm(vm), _looper(std::move(looper)) {}

// Delivers a result later from the looper instead of inside the Java call that asked for it. A
// null callback means that nobody waits, and the result is dropped. It does not take the mutex,
// and callers release theirs first.
void FakeZkSocialGpgs::Answer(const JavaProxyRef& callback, JavaArgs args) {
    if (!callback) {
        return;
    }
    JavaVm* vm = &_vm;
    // The task owns copies of the proxy and the arguments, since the caller's are gone by the time
    // it runs. The VM is a plain pointer and must outlive the task.
    _looper->Post([vm, callback, args = std::move(args)] {
        vm->CallProxy(callback, ZkTroveCallbackInterface::Method, args);
    });
}

// Takes no lock, because the saved-game handlers call it with the mutex already held. The
// persistent-data folder is asked for each time, so the path follows it.
std::string FakeZkSocialGpgs::SavedGamePath() const {
    return Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", "saved_game.json");
}

void FakeZkSocialGpgs::Register() {
    // Every handler that needs state captures this pointer, so the object must be owned by a
    // shared_ptr before Register is called.
    auto self = shared_from_this();
    const auto proxyType = JavaType::Object(ZkTroveCallbackInterface::Name);
    const auto s = JavaType::String();
    const auto none = [](const JavaArgs&) { return JavaValue(); };

    auto& user = _vm.DefineClass(LocalUserClassName)->StaticMethods();
    user.Define("ZkLocalUserGPGSAuthenticate", {{proxyType}, JavaType::Void()}, [self](const JavaArgs& args) {
        bool result;
        {
            std::lock_guard lock(self->_mutex);
            // Once signed in, authenticating again succeeds even after SetSignInSucceeds(false).
            // That setting only decides the outcome for a player who is signed out, for instance
            // after the sign-out method has run.
            self->_signedIn = self->_signedIn || self->_signInSucceeds;
            result = self->_signedIn;
        }
        self->Answer(std::get<JavaProxyRef>(args[0]), {result});
        return JavaValue();
    });
    user.Define("ZkLocalUserGPGSIsAuthenticated", {{}, JavaType::Boolean()},
                [self](const JavaArgs&) { return JavaValue(self->IsSignedIn()); });
    user.Define("ZkLocalUserGPGSIsUnderage", {{}, JavaType::Boolean()}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        return JavaValue(self->_underage);
    });
    user.Define("ZkLocalUserGPGSGetCurrentPlayerJSON", {{}, s}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        // No current player while signed out, so the answer is Java null and not an object with
        // empty fields.
        if (!self->_signedIn) {
            return JavaValue();
        }
        return JavaValue(Json{{"displayName", self->_displayName}, {"id", self->_playerId}}.dump());
    });

    auto& social = _vm.DefineClass(SocialClassName)->StaticMethods();
    social.Define("ZkSocialGPGSInit", {{s}, JavaType::Void()}, [self](const JavaArgs& args) {
        std::lock_guard lock(self->_mutex);
        self->_webClientId = JavaResultAs<std::string>(args[0]);
        return JavaValue();
    });
    social.Define("ZkSocialGPGSSignOut", {{}, JavaType::Void()}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        // Only the flag is cleared. Scores, permissions, achievements and the saved-game file
        // remain for the next sign-in.
        self->_signedIn = false;
        return JavaValue();
    });
    social.Define("ZkSocialGPGSGetServerAuthCode", {{}, s}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        // Being signed out wins over a scripted code: the answer is then Java null even if
        // SetServerAuthCode gave one.
        if (!self->_signedIn) {
            return JavaValue();
        }
        return JavaValue(self->_serverAuthCode.value_or("4/desktop-auth-code"));
    });
    social.Define("ZkSocialGPGSHasPermission", {{JavaType::Int()}, JavaType::Boolean()},
                  [self](const JavaArgs& args) {
                      std::lock_guard lock(self->_mutex);
                      auto found = self->_permissions.find(std::get<std::int32_t>(args[0]));
                      // A permission that was neither requested nor set counts as refused. The
                      // signed-in flag plays no part, so a grant still holds after signing out.
                      return JavaValue(found != self->_permissions.end() && found->second);
                  });
    social.Define("ZkSocialGPGSRequestPermission", {{JavaType::Int(), proxyType}, JavaType::Void()},
                  [self](const JavaArgs& args) {
                      bool granted;
                      {
                          std::lock_guard lock(self->_mutex);
                          // The request is granted exactly when the player is signed in, and the
                          // outcome is stored for later permission queries. Asking while signed
                          // out therefore also overwrites an earlier grant with a refusal.
                          granted = self->_signedIn;
                          self->_permissions[std::get<std::int32_t>(args[0])] = granted;
                      }
                      self->Answer(std::get<JavaProxyRef>(args[1]), {granted});
                      return JavaValue();
                  });
    social.Define("ZkSocialGPGSUnlockAchievement", {{s, proxyType}, JavaType::Void()},
                  [self](const JavaArgs& args) {
                      bool unlocked = false;
                      {
                          std::lock_guard lock(self->_mutex);
                          const auto id = JavaResultAs<std::string>(args[0]);
                          // Walks the whole list without stopping at a match, so entries that
                          // share an id are all unlocked. An unknown id, or a signed-out player,
                          // leaves the result false, while unlocking an entry twice reports true
                          // both times.
                          for (auto& achievement : self->_achievements) {
                              if (self->_signedIn && achievement.value("id", std::string()) == id) {
                                  achievement["state"] = 0;  // unlocked
                                  unlocked = true;
                              }
                          }
                      }
                      self->Answer(std::get<JavaProxyRef>(args[1]), {unlocked});
                      return JavaValue();
                  });
    social.Define("ZkSocialGPGSLoadAchievements", {{proxyType}, JavaType::Void()},
                  [self](const JavaArgs& args) {
                      std::string json;
                      {
                          std::lock_guard lock(self->_mutex);
                          // Signed out, the callback gets an empty text, which differs from the
                          // JSON of an empty list.
                          json = self->_signedIn ? self->_achievements.dump() : std::string();
                      }
                      self->Answer(std::get<JavaProxyRef>(args[0]), {json});
                      return JavaValue();
                  });
    social.Define("ZkSocialGPGSSubmitScore", {{JavaType::Long(), s, proxyType}, JavaType::Void()},
                  [self](const JavaArgs& args) {
                      bool accepted;
                      {
                          std::lock_guard lock(self->_mutex);
                          accepted = self->_signedIn;
                          if (accepted) {
                              // A leaderboard not seen before starts at 0, and only a higher score
                              // replaces the stored one. Submitting 500 and then 300 keeps 500,
                              // yet both calls report true, because the answer tells whether the
                              // score was accepted, not whether it was a record.
                              auto& best = self->_scores[JavaResultAs<std::string>(args[1])];
                              best = std::max(best, std::get<std::int64_t>(args[0]));
                          }
                      }
                      self->Answer(std::get<JavaProxyRef>(args[2]), {accepted});
                      return JavaValue();
                  });
    social.Define("ZkSocialGPGSLoadScores",
                  {{s, JavaType::Int(), JavaType::Int(), JavaType::Int(), proxyType}, JavaType::Void()},
                  [self](const JavaArgs& args) {
                      std::string json;
                      {
                          std::lock_guard lock(self->_mutex);
                          // The board and range arguments are not used: the text comes from
                          // SetScoresAnswer, and submitted scores do not appear in it by
                          // themselves.
                          json = self->_signedIn ? self->_scoresAnswer : std::string();
                      }
                      self->Answer(std::get<JavaProxyRef>(args[4]), {json});
                      return JavaValue();
                  });
    // One handler serves both screens, so ScreensShown gives their sum: one achievements screen
    // and two leaderboards make 3. Being signed in is not required.
    auto screen = [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        ++self->_screensShown;
        return JavaValue();
    };
    social.Define("ZkSocialGPGSShowAchievementsUI", {{}, JavaType::Void()}, screen);
    social.Define("ZkSocialGPGSShowLeaderboardUI", {{}, JavaType::Void()}, screen);

    auto& savedGames = _vm.DefineClass(SavedGamesClassName)->StaticMethods();
    savedGames.Define("ZkSavedGamesGPGSInit", {{}, JavaType::Void()}, none);
    savedGames.Define("ZkSavedGamesGPGSSetCallbacks", {{proxyType, proxyType}, JavaType::Void()},
                      [self](const JavaArgs& args) {
                          std::lock_guard lock(self->_mutex);
                          // The order matters: the first proxy hears about saves, the second about
                          // loads. Each call replaces both.
                          self->_savedCallback = std::get<JavaProxyRef>(args[0]);
                          self->_loadedCallback = std::get<JavaProxyRef>(args[1]);
                          return JavaValue();
                      });
    savedGames.Define(
        "ZkSavedGamesGPGSSaveGameProgress", {{s}, JavaType::Void()}, [self](const JavaArgs& args) {
            bool saved = false;
            JavaProxyRef callback;
            {
                std::lock_guard lock(self->_mutex);
                // Copied under the same lock as the save, so the answer goes to the callback that
                // was registered when the save took place, even if it is replaced before the
                // looper runs.
                callback = self->_savedCallback;
                if (self->_signedIn) {
                    try {
                        // The folder may not exist before the first save, so it is created ahead
                        // of the write. The mutex stays held during the file work, which keeps a
                        // load or delete from running in the middle of a save.
                        Directory::CreateDirectory(Path::GetDirectoryName(self->SavedGamePath()));
                        File::WriteAllTextAtomic(self->SavedGamePath(), JavaResultAs<std::string>(args[0]));
                        saved = true;
                    } catch (const std::exception& error) {
                        Log::Error(std::string("[GameService] cannot save the game: ") + error.what());
                    }
                }
            }
            // Also reached when signed out, where nothing was written and the answer is false.
            self->Answer(callback, {saved});
            return JavaValue();
        });
    savedGames.Define("ZkSavedGamesGPGSLoadGameProgress", {{}, JavaType::Void()}, [self](const JavaArgs&) {
        std::string json;
        JavaProxyRef callback;
        {
            std::lock_guard lock(self->_mutex);
            callback = self->_loadedCallback;
            // Signed out and no saved game look the same to native code: both leave the text
            // empty, and the callback is still answered.
            if (self->_signedIn && File::Exists(self->SavedGamePath())) {
                json = File::ReadAllText(self->SavedGamePath());
            }
        }
        self->Answer(callback, {json});
        return JavaValue();
    });
    savedGames.Define("ZkSavedGamesGPGSDeleteGameProgress", {{}, JavaType::Void()}, [self](const JavaArgs&) {
        std::lock_guard lock(self->_mutex);
        // Deleting has no callback, so a call while signed out is ignored without any report.
        if (self->_signedIn) {
            File::Delete(self->SavedGamePath());
        }
        return JavaValue();
    });
}

void FakeZkSocialGpgs::SetSignInSucceeds(bool succeeds) {
    std::lock_guard lock(_mutex);
    _signInSucceeds = succeeds;
}

void FakeZkSocialGpgs::SetPlayer(std::string displayName, std::string id) {
    std::lock_guard lock(_mutex);
    _displayName = std::move(displayName);
    _playerId = std::move(id);
}

void FakeZkSocialGpgs::SetUnderage(bool underage) {
    std::lock_guard lock(_mutex);
    _underage = underage;
}

void FakeZkSocialGpgs::SetServerAuthCode(std::optional<std::string> code) {
    std::lock_guard lock(_mutex);
    _serverAuthCode = std::move(code);
}

void FakeZkSocialGpgs::SetPermissionGranted(int permission, bool granted) {
    std::lock_guard lock(_mutex);
    // Sets the stored state directly, whether signed in or not; a later permission request for the
    // same number overwrites it.
    _permissions[permission] = granted;
}

void FakeZkSocialGpgs::SetAchievements(Json achievements) {
    std::lock_guard lock(_mutex);
    // Replaces the whole list, including any unlocked states that native code has caused. The
    // unlock method looks for "id" in each entry and writes "state".
    _achievements = std::move(achievements);
}

void FakeZkSocialGpgs::SetScoresAnswer(std::string json) {
    std::lock_guard lock(_mutex);
    _scoresAnswer = std::move(json);
}

bool FakeZkSocialGpgs::IsSignedIn() const {
    std::lock_guard lock(_mutex);
    return _signedIn;
}

std::string FakeZkSocialGpgs::WebClientId() const {
    std::lock_guard lock(_mutex);
    return _webClientId;
}

std::map<std::string, std::int64_t> FakeZkSocialGpgs::SubmittedScores() const {
    std::lock_guard lock(_mutex);
    // A copy of the best score for each leaderboard, not a list of every submission.
    return _scores;
}

int FakeZkSocialGpgs::ScreensShown() const {
    std::lock_guard lock(_mutex);
    return _screensShown;
}

}  // namespace engine

/*
 * Presents the signed-in player by calling static methods of a Java class. Authenticate hands Java
 * a callback proxy; when the result arrives, OnAuthenticated fetches the player as JSON, stores
 * name and id under the profile's mutex and then tells the caller. Whether the player is signed in
 * or underage is asked of Java on each call, so these answers are not cached here. The friend list
 * and the sign-in with an error text throw NotImplementedException.
 */
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/LocalUserGpgs.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/platform/java/JavaVm.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"

namespace Modules::General::GooglePlayGameServices {

namespace {

// Looked up for each call; no class reference is kept in the user object.
std::shared_ptr<engine::JavaClass> LocalUserClass() {
    return engine::JavaVm::Instance().FindClass(LocalUserGpgs::LocalUserClassName);
}

}  // namespace

std::string UserProfileGpgs::userName() const {
    // The copy is made under the lock, so the caller never holds a reference to a string that a
    // sign-in may replace.
    std::lock_guard lock(mutex);
    return profileName;
}

std::string UserProfileGpgs::id() const {
    std::lock_guard lock(mutex);
    return profileId;
}

void UserProfileGpgs::SetProfile(std::string name, std::string playerId) {
    std::lock_guard lock(mutex);
    profileName = std::move(name);
    profileId = std::move(playerId);
}

bool LocalUserGpgs::authenticated() const {
    return LocalUserClass()->CallStatic<bool>(IsAuthenticatedMethodName);
}

bool LocalUserGpgs::underage() const {
    return LocalUserClass()->CallStatic<bool>(IsUnderAgeMethodName);
}

void LocalUserGpgs::Authenticate(std::function<void(bool)> callback) {
    // A weak pointer keeps the proxy from prolonging this object's life. The object must be owned
    // by a shared_ptr: otherwise the pointer is empty from the start and the profile is not read.
    std::weak_ptr<LocalUserGpgs> weak = weak_from_this();
    auto proxy =
        ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(bool)>([weak, callback](bool success) {
                                                 if (const auto self = weak.lock()) {
                                                     self->OnAuthenticated(success, callback);
                                                 } else if (callback) {
                                                     // The user object is gone, but the caller still
                                                     // learns the result; just the profile is left
                                                     // unread.
                                                     callback(success);
                                                 }
                                             }),
                                             -1);
    LocalUserClass()->CallStatic(AuthenticateMethodName, {proxy});
}

void LocalUserGpgs::OnAuthenticated(bool success, const std::function<void(bool)>& callback) {
    if (success) {
        const std::string json = LocalUserClass()->CallStatic<std::string>(GetCurrentPlayerJsonMethodName);
        // Empty text leaves the former name and id in place.
        if (!json.empty()) {
            try {
                Gpgs::NativeUserProfile profile;
                const engine::Json root = engine::ContentReader::Parse(json, "player");
                engine::ContentReader reader("player", root);
                reader.Read(profile);
                // Reached after the whole record was read, so a read that throws cannot leave a
                // new name beside an old id.
                SetProfile(profile.displayName, profile.id);
            } catch (const std::exception& error) {
                // The sign-in itself succeeded, so a bad profile is just logged and the callback
                // below still gets true.
                engine::Log::Warning(std::string("[Gpgs] the player could not be read: ") + error.what());
            }
        }
    }
    if (callback) {
        callback(success);
    }
}

void LocalUserGpgs::Authenticate(std::function<void(bool, const std::string&)>) {
    throw engine::NotImplementedException();
}

void LocalUserGpgs::LoadFriends(std::function<void(bool)>) {
    throw engine::NotImplementedException();
}

engine::ProfileList LocalUserGpgs::friends() const {
    throw engine::NotImplementedException();
}

}  // namespace Modules::General::GooglePlayGameServices

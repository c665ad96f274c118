#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/GpgsContracts.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/NativeRecords.h"

namespace Modules::General::GooglePlayGameServices {

namespace Gpgs = Abstraction::GooglePlayGameServices;

// A player of the game service: never a friend, always online, no image. The name and id are
// written on the Java thread that reports a sign-in and read anywhere, so they are locked.
class UserProfileGpgs : public virtual engine::IUserProfile {
public:
    UserProfileGpgs() = default;
    UserProfileGpgs(std::string name, std::string playerId)
        : profileName(std::move(name)), profileId(std::move(playerId)) {}
    explicit UserProfileGpgs(const Gpgs::NativeUserProfile& profile)
        : UserProfileGpgs(profile.displayName, profile.id) {}

    std::string userName() const override;
    std::string id() const override;
    bool isFriend() const override { return false; }
    engine::UserState state() const override { return engine::UserState::Online; }

protected:
    void SetProfile(std::string name, std::string playerId);

private:
    mutable std::mutex mutex;
    std::string profileName;
    std::string profileId;
};

// The signed-in player, on the Java class "com.zktrove.ZkSocialGPGS.ZkLocalUserGPGS", called
// directly (main thread or an attached Java thread).
class LocalUserGpgs final : public Gpgs::ILocalUserGpgs,
                            public UserProfileGpgs,
                            public std::enable_shared_from_this<LocalUserGpgs> {
public:
    static constexpr const char* LocalUserClassName = "com.zktrove.ZkSocialGPGS.ZkLocalUserGPGS";
    static constexpr const char* AuthenticateMethodName = "ZkLocalUserGPGSAuthenticate";
    static constexpr const char* IsAuthenticatedMethodName = "ZkLocalUserGPGSIsAuthenticated";
    static constexpr const char* IsUnderAgeMethodName = "ZkLocalUserGPGSIsUnderage";
    static constexpr const char* GetCurrentPlayerJsonMethodName = "ZkLocalUserGPGSGetCurrentPlayerJSON";

    bool authenticated() const override;
    bool underage() const override;
    // The result arrives on the Java thread: the profile is read first, then the callback is told.
    void Authenticate(std::function<void(bool)> callback) override;
    // NotImplementedException, as the two below.
    void Authenticate(std::function<void(bool, const std::string&)> callback) override;
    void LoadFriends(std::function<void(bool)> callback) override;
    engine::ProfileList friends() const override;

private:
    void OnAuthenticated(bool success, const std::function<void(bool)>& callback);
};

class LocalUserGpgsDummy final : public Gpgs::ILocalUserGpgs {
public:
    std::string userName() const override { return {}; }
    std::string id() const override { return {}; }
    bool isFriend() const override { return false; }
    engine::UserState state() const override { return engine::UserState::Offline; }
    bool authenticated() const override { return false; }
    bool underage() const override { return false; }
    void Authenticate(std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    void Authenticate(std::function<void(bool, const std::string&)> callback) override {
        if (callback) {
            callback(false, std::string());
        }
    }
    void LoadFriends(std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    engine::ProfileList friends() const override { return std::nullopt; }
};

}  // namespace Modules::General::GooglePlayGameServices

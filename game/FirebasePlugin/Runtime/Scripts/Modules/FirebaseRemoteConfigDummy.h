/*
 * Answers the remote-configuration contract with fixed values, and tells listeners during the
 * start that no fetch took place.
 */
#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseRemoteConfig.h"

namespace Modules::Firebase {

// Remote configuration is not used: nothing is fetched and every value is the type's zero.
class FirebaseRemoteConfigDummy : public IFirebaseRemoteConfig {
public:
    int InitializationPriority() const override { return 0; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>&, std::function<void()> done) override {
        // Raised before done, so listeners hear the result before the start is reported finished.
        // It is raised only here, so a listener has to subscribe before Initialize to hear it.
        onRemoteConfigFetch.Invoke(false);
        done();
    }
    engine::Event<bool>& OnRemoteConfigFetch() override { return onRemoteConfigFetch; }
    bool IsDataFetched() const override { return false; }
    float GetRemoteSettingsFloat(const std::string&) const override { return 0; }
    int GetRemoteSettingsInt(const std::string&) const override { return 0; }
    bool GetRemoteSettingsBool(const std::string&) const override { return false; }
    std::string GetRemoteSettingsString(const std::string&) const override { return {}; }

private:
    engine::Event<bool> onRemoteConfigFetch;
};

}  // namespace Modules::Firebase

/*
 * Contract for typed configuration values looked up by key, with an event about the fetch and a
 * flag to ask later.
 */
#pragma once

#include <string>

#include "engine/base/Event.h"

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// Remote configuration values.
class IFirebaseRemoteConfig : public IFirebaseModule {
public:
    virtual engine::Event<bool>& OnRemoteConfigFetch() = 0;
    virtual bool IsDataFetched() const = 0;
    // The getters return a bare value and cannot report a missing key.
    virtual float GetRemoteSettingsFloat(const std::string& key) const = 0;
    virtual int GetRemoteSettingsInt(const std::string& key) const = 0;
    virtual bool GetRemoteSettingsBool(const std::string& key) const = 0;
    virtual std::string GetRemoteSettingsString(const std::string& key) const = 0;
};

}  // namespace Modules::Firebase

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/Event.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ConsentApiClassAttribute.h"

namespace engine {
class IAnalyticsSdk;
}

namespace Modules::Firebase {

class IFirebaseModule;
class ZkFirebaseSettings;

// The analytics and crash-report SDK behind one static face: one module per feature, started in
// priority groups once the user's consent is known, each call forwarded to its module. The SDK
// itself is the process's slot (set by the application, empty in tests that do not set one: the
// modules then do nothing). Calls may come from any thread.
class FirebaseManager : public General::Abstraction::ConsentApiClassAttribute {
public:
    static constexpr const char* VendorId = "229";

    // The vendor SDK of this process.
    static void SetSdk(std::shared_ptr<engine::IAnalyticsSdk> sdk);
    static std::shared_ptr<engine::IAnalyticsSdk> Sdk();

    // The module of a contract, or nullptr.
    template <class T>
    static std::shared_ptr<T> GetModule() {
        return std::dynamic_pointer_cast<T>(GetModule(std::type_index(typeid(T))));
    }
    static std::shared_ptr<IFirebaseModule> GetModule(std::type_index contract);

    static std::string GetVendorId() { return VendorId; }
    static void SetUserConsent(bool isConsentAvailable);
    static bool IsConsentSpecified();
    // Starts the modules, highest priority first, each group after the one before; raises
    // OnInitialize once all have started. Before any consent: logged as an error and started with
    // the consent refused.
    static void Initialize(const std::shared_ptr<ZkFirebaseSettings>& settings);
    static engine::Event<>& OnInitialize();
    static engine::Event<bool>& OnRemoteConfigFetched();

    static void LogEvent(const std::string& eventName,
                         const General::Abstraction::ConversionParameters& parameters);
    static void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);
    static void SetUserId(const std::string& userId);
    static float GetRemoteSettingsFloat(const std::string& key);
    static int GetRemoteSettingsInt(const std::string& key);
    static bool GetRemoteSettingsBool(const std::string& key);
    static std::string GetRemoteSettingsString(const std::string& key);
    static bool IsRemoteConfigFetched();
    static bool IsLoggedIn();
    static void SignIn(const std::string& token, std::function<void(bool)> callback);
    static void SetUserData(const std::string& data, std::function<void(bool)> callback);
    static void GetUserData(std::function<void(const std::string&)> callback);
    static void SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue);
    static void SetCrashlyticsUserId(const std::string& userId);
    static void LogException(const std::exception& exception);
    static void Log(const std::string& msg);
    static void FetchInstanceId(std::function<void(const std::string&)> callback);
    static engine::Delegate<void(const std::string&)> SubscribeToMessages(
        engine::Delegate<void(const std::string&)> callback);
    static void UnsubscribeFromMessages(const engine::Delegate<void(const std::string&)>& callback);

    // A fresh table and no consent (tests); the SDK slot stays.
    static void Reset();

private:
    static void InitializeGroup(const std::shared_ptr<ZkFirebaseSettings>& settings, std::size_t index);
};

}  // namespace Modules::Firebase

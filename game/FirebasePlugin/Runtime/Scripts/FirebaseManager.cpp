/*
 * Routes analytics, crash, database, messaging and similar calls to one module per contract, and
 * starts those modules group by group. GetModule looks a module up under the mutex, and the
 * forwarding methods call it once the lock is released. SetUserConsent belongs before Initialize,
 * which sorts the modules by priority and hands over to InitializeGroup; that starts one group,
 * waits for its completions, goes on to the next on the main thread and raises OnInitialize after
 * the last. They share one ManagerState, which Reset renews except for the SDK.
 */
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/analytics/IAnalyticsSdk.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseAnalyticsAttribution.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseAnalyticsImplementation.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseAuthenticationDummy.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseCrashlyticsImplementation.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseDatabaseDummy.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseInitializationImplementation.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseInstallationsImplementation.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseMessagingDummy.h"
#include "game/FirebasePlugin/Runtime/Scripts/Modules/FirebaseRemoteConfigDummy.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Firebase {

namespace {

using Table = std::vector<std::pair<std::type_index, std::shared_ptr<IFirebaseModule>>>;

// Ties each contract to the module that serves it; authentication, database, remote config and
// messaging get dummies. The order of the rows matters: modules of equal priority are started in
// it.
Table MakeTable() {
    return {
        {typeid(IFirebaseAnalytics), std::make_shared<FirebaseAnalyticsImplementation>()},
        {typeid(IFirebaseAuthentication), std::make_shared<FirebaseAuthenticationDummy>()},
        {typeid(IFirebaseCrashlytics), std::make_shared<FirebaseCrashlyticsImplementation>()},
        {typeid(IFirebaseDatabase), std::make_shared<FirebaseDatabaseDummy>()},
        {typeid(IFirebaseInitialization), std::make_shared<FirebaseInitializationImplementation>()},
        {typeid(IFirebaseRemoteConfig), std::make_shared<FirebaseRemoteConfigDummy>()},
        {typeid(IFirebaseInstallations), std::make_shared<FirebaseInstallationsImplementation>()},
        {typeid(IFirebaseMessaging), std::make_shared<FirebaseMessagingDummy>()},
    };
}

// The mutex guards sdk, modules and order. The consent flag is atomic and read without it, and the
// two events are handed out by reference, outside the lock.
struct ManagerState {
    std::mutex mutex;
    std::shared_ptr<engine::IAnalyticsSdk> sdk;
    // Built while S() is still constructing its static, so a module's constructor must not call
    // back into FirebaseManager: entering that initialization again is undefined behaviour.
    Table modules = MakeTable();
    std::atomic<bool> isConsentSpecified{false};
    std::vector<std::shared_ptr<IFirebaseModule>> order;
    engine::Event<> onInitialize;
    engine::Event<bool> onRemoteConfigFetched;
};

// Created on first use, which C++ makes thread-safe, so code that runs during static
// initialization cannot meet an unbuilt state.
ManagerState& S() {
    static ManagerState state;
    return state;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void FirebaseManager::SetSdk(std::shared_ptr<engine::IAnalyticsSdk> sdk) {
    std::lock_guard lock(S().mutex);
    S().sdk = std::move(sdk);
}

std::shared_ptr<engine::IAnalyticsSdk> FirebaseManager::Sdk() {
    std::lock_guard lock(S().mutex);
    return S().sdk;
}

// Returns an owning pointer, so the caller can use the module without the lock, even if Reset
// replaces the table meanwhile. That also lets a module call Sdk() from inside a forwarded call,
// which would deadlock if the mutex were still held. Null means the contract has no row in the
// table.
std::shared_ptr<IFirebaseModule> FirebaseManager::GetModule(std::type_index contract) {
    std::lock_guard lock(S().mutex);
    for (const auto& [type, module] : S().modules) {
        if (type == contract) {
            return module;
        }
    }
    return nullptr;
}

bool FirebaseManager::IsConsentSpecified() {
    return S().isConsentSpecified;
}

void FirebaseManager::SetUserConsent(bool isConsentAvailable) {
    General::CustomDebug::Log(std::string("[SetUserConsent] FirebaseManager isConsentAvailable: ") +
                              BoolText(isConsentAvailable));
    if (const auto analytics = GetModule<IFirebaseAnalytics>()) {
        analytics->SetUserConsent(isConsentAvailable);
    }
    // Records that an answer was given, not which one; a refusal satisfies Initialize just as
    // well.
    S().isConsentSpecified = true;
}

engine::Event<>& FirebaseManager::OnInitialize() {
    return S().onInitialize;
}

engine::Event<bool>& FirebaseManager::OnRemoteConfigFetched() {
    return S().onRemoteConfigFetched;
}

void FirebaseManager::Initialize(const std::shared_ptr<ZkFirebaseSettings>& settings) {
    if (!S().isConsentSpecified) {
        // Starting without the user's answer must not quit the game: it starts as refused.
        engine::Log::Error("You should call SetUserConsent method before Initialize!");
        SetUserConsent(false);
    }
    std::vector<std::shared_ptr<IFirebaseModule>> order;
    {
        std::lock_guard lock(S().mutex);
        // Without settings the analytics row is exchanged for the attribution module. The other
        // rows stay, and their modules are started with the null settings.
        if (!settings) {
            for (auto& [type, module] : S().modules) {
                if (type == std::type_index(typeid(IFirebaseAnalytics))) {
                    module = std::make_shared<FirebaseAnalyticsAttribution>();
                }
            }
        }
        // The pointers are copied out so that the sort can run without holding the lock.
        for (const auto& entry : S().modules) {
            order.push_back(entry.second);
        }
    }
    // Highest priority first. Sorting puts equal priorities side by side, which InitializeGroup
    // needs to collect a group; stability keeps them in table order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a->InitializationPriority() > b->InitializationPriority();
    });
    {
        std::lock_guard lock(S().mutex);
        S().order = std::move(order);
    }
    InitializeGroup(settings, 0);
}

// Starts the run of equal priorities that begins at index. With priorities 10, 5, 5, 1 the calls
// get index 0, 1, 3 and 4: one module, then two together, then one, and the last call finds
// nothing left and announces completion.
void FirebaseManager::InitializeGroup(const std::shared_ptr<ZkFirebaseSettings>& settings,
                                      std::size_t index) {
    std::vector<std::shared_ptr<IFirebaseModule>> group;
    {
        std::lock_guard lock(S().mutex);
        const auto& order = S().order;
        if (index < order.size()) {
            // Read while the mutex is held, so a module's InitializationPriority must not call
            // manager methods that lock it.
            const int priority = order[index]->InitializationPriority();
            for (std::size_t i = index; i < order.size() && order[i]->InitializationPriority() == priority;
                 ++i) {
                group.push_back(order[i]);
            }
        }
    }
    // The index has passed the last module, so the start is complete. The event is raised outside
    // the lock, and handlers may therefore call the manager freely.
    if (group.empty()) {
        S().onInitialize.Invoke();
        return;
    }
    const auto scheduler = General::Scheduler::Instance();
    const std::size_t next = index + group.size();
    // Holds the full count before the first module starts. Counting up as modules start would let
    // one that finishes at once bring the count to zero early and launch the next group too soon.
    auto remaining = std::make_shared<std::atomic<std::size_t>>(group.size());
    for (const auto& module : group) {
        // Each module has to call this exactly once: a missing call halts the start at this group,
        // and a second one would stand in for a module that is still busy.
        module->Initialize(settings, [scheduler, remaining, settings, next] {
            // fetch_sub returns the value before the subtraction, so in a group of three the
            // completions see 3, 2 and 1, and only the last goes on, whichever threads they come
            // from.
            if (remaining->fetch_sub(1) == 1) {
                scheduler->CallMethodFromMainThread(&S(),
                                                    [settings, next] { InitializeGroup(settings, next); });
            }
        });
    }
}

// Like the forwarding methods below, it does nothing when the contract has no module.
void FirebaseManager::LogEvent(const std::string& eventName,
                               const General::Abstraction::ConversionParameters& parameters) {
    if (const auto module = GetModule<IFirebaseAnalytics>()) {
        module->LogEvent(eventName, parameters);
    }
}

void FirebaseManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    if (const auto module = GetModule<IFirebaseAnalytics>()) {
        module->SetUserProperty(propertyName, propertyValue);
    }
}

void FirebaseManager::SetUserId(const std::string& userId) {
    if (const auto module = GetModule<IFirebaseAnalytics>()) {
        module->SetUserId(userId);
    }
}

// The remote settings getters fall back to zero, false or an empty string when there is no module,
// so a caller cannot tell that case from a setting with that value.
float FirebaseManager::GetRemoteSettingsFloat(const std::string& key) {
    const auto module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsFloat(key) : 0.0f;
}

int FirebaseManager::GetRemoteSettingsInt(const std::string& key) {
    const auto module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsInt(key) : 0;
}

bool FirebaseManager::GetRemoteSettingsBool(const std::string& key) {
    const auto module = GetModule<IFirebaseRemoteConfig>();
    return module && module->GetRemoteSettingsBool(key);
}

std::string FirebaseManager::GetRemoteSettingsString(const std::string& key) {
    const auto module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsString(key) : std::string();
}

bool FirebaseManager::IsRemoteConfigFetched() {
    const auto module = GetModule<IFirebaseRemoteConfig>();
    return module && module->IsDataFetched();
}

bool FirebaseManager::IsLoggedIn() {
    const auto module = GetModule<IFirebaseAuthentication>();
    return module && module->IsLoggedIn();
}

// The callback is handed to the module, which decides when to call it; with no module it is
// dropped uncalled.
void FirebaseManager::SignIn(const std::string& token, std::function<void(bool)> callback) {
    if (const auto module = GetModule<IFirebaseAuthentication>()) {
        module->SignIn(token, std::move(callback));
    }
}

void FirebaseManager::SetUserData(const std::string& data, std::function<void(bool)> callback) {
    if (const auto module = GetModule<IFirebaseDatabase>()) {
        module->SetUserData(data, std::move(callback));
    }
}

void FirebaseManager::GetUserData(std::function<void(const std::string&)> callback) {
    if (const auto module = GetModule<IFirebaseDatabase>()) {
        module->GetUserData(std::move(callback));
    }
}

void FirebaseManager::SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue) {
    if (const auto module = GetModule<IFirebaseCrashlytics>()) {
        module->SetUserMetadata(dataKey, dataValue);
    }
}

void FirebaseManager::SetCrashlyticsUserId(const std::string& userId) {
    if (const auto module = GetModule<IFirebaseCrashlytics>()) {
        module->SetUserId(userId);
    }
}

void FirebaseManager::LogException(const std::exception& exception) {
    if (const auto module = GetModule<IFirebaseCrashlytics>()) {
        module->LogException(exception);
    }
}

void FirebaseManager::Log(const std::string& msg) {
    if (const auto module = GetModule<IFirebaseCrashlytics>()) {
        module->Log(msg);
    }
}

void FirebaseManager::FetchInstanceId(std::function<void(const std::string&)> callback) {
    if (const auto module = GetModule<IFirebaseInstallations>()) {
        module->FetchInstanceId(std::move(callback));
    }
}

// Keep the returned delegate: it is the one to pass to UnsubscribeFromMessages. With no messaging
// module the callback comes back without being subscribed anywhere.
engine::Delegate<void(const std::string&)> FirebaseManager::SubscribeToMessages(
    engine::Delegate<void(const std::string&)> callback) {
    if (const auto module = GetModule<IFirebaseMessaging>()) {
        return module->OnReceiveMessage().Add(std::move(callback));
    }
    return callback;
}

void FirebaseManager::UnsubscribeFromMessages(const engine::Delegate<void(const std::string&)>& callback) {
    if (const auto module = GetModule<IFirebaseMessaging>()) {
        module->OnReceiveMessage().Remove(callback);
    }
}

// Brings back the state before the first Initialize: consent must be given again and subscribers
// have to sign up anew. The SDK set through SetSdk stays in place.
void FirebaseManager::Reset() {
    std::lock_guard lock(S().mutex);
    // New modules replace the old, which also undoes the exchange of the analytics module made by
    // a start without settings. They are built under the lock, one more reason for their
    // constructors to stay away from the manager.
    S().modules = MakeTable();
    S().order.clear();
    S().isConsentSpecified = false;
    S().onInitialize.Clear();
    S().onRemoteConfigFetched.Clear();
}

}  // namespace Modules::Firebase

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Firebase::FirebaseManager::Reset);

}  // namespace

/*
 * Runs the A/B service: it collects the test-data objects, requests a manifest through an API
 * client and writes the manifest's values into those same objects. The state sits in a Core held
 * by shared pointer, which the start coroutine shares with the service. Start moves the status
 * from None through Starting to Ready, and GetTestData throws until Ready. Errors during the start
 * are logged and it still ends in Ready, with the objects keeping the values they had. The stored
 * service data is loaded before the request and saved afterwards if it was modified.
 */
#include "game/AbTestPlugin/Runtime/Service/AbTestService.h"

#include <algorithm>
#include <exception>
#include <typeindex>
#include <unordered_set>

#include "engine/async/CancellationTokenSource.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifest.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifestModel.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ApiClient.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/TestApiClient.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/WebApiClient.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceUtils.h"
#include "game/AbTestPlugin/Runtime/Service/RequiredAbDataStorage.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/IDataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace AbTest {

namespace Abstraction = Modules::General::Abstraction;
using ApiClient::V2::AbTestManifest;
using ApiClient::V2::AbTestManifestModel;

namespace {

constexpr const char* LogTag = "ABTest";

// Merges the object's members into the target: objects member by member, arrays as a union
// (the target's elements, then those of the source it lacks), other values replaced.
void MergeUnion(engine::Json& target, const engine::Json& source) {
    for (auto it = source.begin(); it != source.end(); ++it) {
        // Values of different kinds, such as an array meeting an object, fall to the last branch,
        // where the source wins.
        auto found = target.find(it.key());
        if (found == target.end()) {
            target[it.key()] = it.value();
        } else if (found->is_object() && it.value().is_object()) {
            MergeUnion(*found, it.value());
        } else if (found->is_array() && it.value().is_array()) {
            // [1, 2] merged with [2, 3, 3] gives [1, 2, 3]: the search runs over the growing
            // target, so a repeat inside the source is added once.
            for (const auto& element : it.value()) {
                if (std::find(found->begin(), found->end(), element) == found->end()) {
                    found->push_back(element);
                }
            }
        } else {
            *found = it.value();
        }
    }
}

}  // namespace

// State shared by the service and its running start. testsData and ordered hold the same objects,
// the first for lookup by type and the second in a fixed order for filling and searching, so they
// must be changed together.
struct AbTestService::Core {
    AbTestServiceStatus status = AbTestServiceStatus::None;
    TestsDataMap testsData;
    std::vector<std::pair<Modules::General::Ioc::Type, std::shared_ptr<Abstraction::IAbTestData>>> ordered;
    std::shared_ptr<IApiClient> client;
    std::shared_ptr<AbTestManifestModel> remoteManifestModel;
    std::shared_ptr<Modules::General::IDataStateService> dataState;
    ApiClientFactory clientFactory;

    // Falls back to the shared DataStateService and keeps it: once it is resolved here,
    // InitializeService no longer takes the container's instance.
    Modules::General::IDataStateService& DataState() {
        if (!dataState) {
            dataState = Modules::General::DataStateService::Instance();
        }
        return *dataState;
    }

    // A copy of the pointers, so Populate's loop holds the objects alive and does not depend on
    // ordered staying unchanged.
    std::vector<std::shared_ptr<Abstraction::IAbTestData>> Objects() const {
        std::vector<std::shared_ptr<Abstraction::IAbTestData>> objects;
        objects.reserve(ordered.size());
        for (const auto& entry : ordered) {
            objects.push_back(entry.second);
        }
        return objects;
    }

    // Keyed by the object's run-time class, not by the type it was declared with. A second object
    // of a class replaces the first at its position: A1, B1 followed by A2 gives A2, B1. Null is
    // ignored.
    void Register(const std::shared_ptr<Abstraction::IAbTestData>& data) {
        if (!data) {
            return;
        }
        const auto type = Modules::General::Ioc::Type::FromTypeInfo(typeid(*data));
        testsData[type] = data;
        for (auto& entry : ordered) {
            if (entry.first == type) {
                entry.second = data;
                return;
            }
        }
        ordered.emplace_back(type, data);
    }

    // The required classes first, then the settings' objects in their order (an object of a required
    // class given by the settings takes that class's place).
    void TakeTestsData(const Abstraction::IAbTestServiceSettings& settings) {
        testsData.clear();
        ordered.clear();
        for (const auto& required : Modules::General::RequiredAbDataStorage::CreateAll()) {
            Register(required);
        }
        // TestData() gives the objects in the order configured; other settings classes offer just
        // a map, so the objects then follow the map's order.
        if (const auto* concrete = dynamic_cast<const ApiClient::V2::AbTestServiceSettings*>(&settings)) {
            for (const auto& data : concrete->TestData()) {
                Register(data);
            }
        } else {
            for (const auto& [type, data] : settings.TestsData()) {
                Register(data);
            }
        }
    }

    // The first match wins: an injected factory, then the test client when a manifest resource is
    // named, then the web client. A missing logger is only warned about, and the null is passed on
    // to the client.
    std::shared_ptr<IApiClient> CreateApiClient(const Abstraction::IAbTestServiceSettings& settings) {
        if (clientFactory) {
            return clientFactory(settings);
        }
        const auto* concrete = dynamic_cast<const ApiClient::V2::AbTestServiceSettings*>(&settings);
        std::shared_ptr<Abstraction::IEventLogger> logger =
            concrete != nullptr ? concrete->EventLogger() : nullptr;
        if (!logger) {
            logger = Modules::General::Services::AnalyticsManager();
        }
        if (!logger) {
            engine::Log::Warning(
                "A/B test service requires analytics service. Please set it up before build release.",
                LogTag);
        }
        if (concrete != nullptr && !concrete->TestManifestResourceName().empty()) {
            return std::make_shared<ApiClient::V2::TestApiClient>(logger, dataState,
                                                                  concrete->TestManifestResourceName());
        }
        std::string endpoint = concrete != nullptr ? concrete->Endpoint() : std::string();
        std::string project = concrete != nullptr ? concrete->ProjectName() : std::string();
        if (!project.empty()) {
            project = AbTestServiceUtils::FormatProjectName(project);
        }
        // The callback captures a copy of the pointer instead of this, so it does not depend on
        // Core's lifetime. Start creates the client before Load resolves the data state, so the
        // pointer may be null here; the callback then asks the shared instance. The toggle is read
        // at each call, not once at creation.
        auto state = dataState;
        return std::make_shared<ApiClient::V2::WebApiClient>(logger, dataState, endpoint, project, [state]() {
            return (state ? state : Modules::General::DataStateService::Instance())
                ->Get<bool>(TestUrlToggleKey, false);
        });
    }

    std::shared_ptr<AbTestServiceData> Load() {
        const engine::Json stored = DataState().Get<engine::Json>(ServiceDataKey);
        return AbTestServiceData::FromJson(stored);
    }

    void Save(const AbTestServiceData& state) {
        DataState().Set<engine::Json>(ServiceDataKey, state.ToJson());
        engine::Preferences::Save();
    }

    // Each object is filled in its own try block, so one that throws is logged and the rest are
    // still filled.
    void Populate(const AbTestManifest& manifest) {
        for (const auto& data : Objects()) {
            try {
                manifest.PopulateTestsData({data});
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("[AbTestService] Filling ") +
                                       Modules::General::Ioc::Type::FromTypeInfo(typeid(*data)).Name() +
                                       " failed: " + error.what(),
                                   LogTag);
            }
        }
    }
};

AbTestService::AbTestService() : core(std::make_shared<Core>()) {}

AbTestService::~AbTestService() = default;

// ResetAbTestData carries these over with GetString and SetString, so a key added here must hold a
// string.
const std::vector<std::string>& AbTestService::PreservedPreferenceKeys() {
    static const std::vector<std::string> keys{"analytics_event_cache",
                                               "analytics_conversion_event_cache",
                                               "analytics_impression_event_cache",
                                               "analytics_property_cache",
                                               "cached_subscriptions_server_requests",
                                               "unprocessedPurchasePlacement"};
    return keys;
}

AbTestService& AbTestService::Instance() {
    static const std::shared_ptr<AbTestService> instance = std::make_shared<AbTestService>();
    return *instance;
}

// Objects are merged in list order, so for a plain value under the same name the later object
// wins. The text is appended: dumping twice to one path leaves two JSON objects in the file.
void AbTestService::DumpTestsData(const std::string& filePath,
                                  const std::vector<std::shared_ptr<Abstraction::IAbTestData>>& testsData) {
    engine::Json merged = engine::Json::object();
    for (const auto& data : testsData) {
        if (data) {
            MergeUnion(merged, AbTestDataBinding::ToJson(*data));
        }
    }
    engine::File::AppendAllText(filePath, merged.dump());
}

engine::ThreadSafeEvent<>& AbTestService::OnAbTestServiceInitialized() {
    static engine::ThreadSafeEvent<> event;
    return event;
}

// The error callback is used only when no settings are registered; a failure later in the start is
// logged and still ends in onCompleteCallback.
void AbTestService::InitializeService(
    Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)> onErrorCallback) {
    auto settings =
        Modules::General::Ioc::ServiceProviderExtension::GetService<Abstraction::IAbTestServiceSettings>(
            container);
    if (!settings) {
        engine::Log::Error("[AbTestService] No A/B test settings are registered.", LogTag);
        if (onErrorCallback) {
            onErrorCallback(*this, Abstraction::InitializationStatus::Failed);
        }
        return;
    }
    if (!core->dataState) {
        core->dataState =
            Modules::General::Ioc::ServiceProviderExtension::GetService<Modules::General::IDataStateService>(
                container);
    }
    Initialize(settings, onCompleteCallback);
}

void AbTestService::Initialize(std::shared_ptr<Abstraction::IAbTestServiceSettings> settings,
                               engine::Delegate<void()> callback) {
    Start(core, std::move(settings), std::move(callback)).Forget("AbTestService");
}

// Takes core by value, so the coroutine frame keeps the state alive across the co_await even if
// the service is destroyed meanwhile.
engine::Task<> AbTestService::Start(std::shared_ptr<Core> core,
                                    std::shared_ptr<Abstraction::IAbTestServiceSettings> settings,
                                    engine::Delegate<void()> callback) {
    if (core->status != AbTestServiceStatus::None) {
        engine::Log::Error("[AbTestService] Service is already running or starting.", LogTag);
    } else {
        // Set before the co_await, so a second call made while the request is pending is refused.
        core->status = AbTestServiceStatus::Starting;
        try {
            core->TakeTestsData(*settings);
            core->client = core->CreateApiClient(*settings);
            auto state = core->Load();
            engine::CancellationTokenSource timeout;
            // Seconds are widened to 64 bits before the multiplication: 3000000 s becomes
            // 3000000000 ms, which is then capped at 2147483647 to fit an int. Zero or a negative
            // value sets no time limit.
            const long long milliseconds =
                static_cast<long long>(settings->ManifestRequestingTimeout()) * 1000;
            if (milliseconds > 0) {
                timeout.CancelAfter(static_cast<int>(std::min<long long>(milliseconds, 0x7fffffff)));
            }
            std::shared_ptr<AbTestManifest> manifest;
            // The inner handler keeps a failed request from skipping the steps below, so changes
            // the client made to state before failing are still saved.
            try {
                manifest = co_await core->client->RequestAbTestManifestAsync(state, timeout.Token());
            } catch (const std::exception& error) {
                engine::Log::Error(
                    std::string("[AbTestService] The manifest request failed: ") + error.what(), LogTag);
            }
            core->remoteManifestModel = core->client->RemoteManifestModel();
            if (manifest) {
                core->Populate(*manifest);
            }
            if (state->IsModified()) {
                core->Save(*state);
            }
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("[AbTestService] The start failed: ") + error.what(), LogTag);
        }
        // Reached after a logged failure too, so the game can go on with the values the objects
        // already have.
        core->status = AbTestServiceStatus::Ready;
    }
    // Runs after a success, a logged failure and a refused repeat call alike, so a listener that
    // needs the data should check IsReady.
    if (callback) {
        callback();
    }
    OnAbTestServiceInitialized().Invoke();
}

AbTestServiceStatus AbTestService::Status() const {
    return core->status;
}

bool AbTestService::IsReady() const {
    return core->status == AbTestServiceStatus::Ready;
}

const AbTestService::TestsDataMap& AbTestService::TestsData() const {
    return core->testsData;
}

// Null objects are dropped. Unlike Register, this keeps the caller's key types and does not derive
// them from the objects.
void AbTestService::SetTestsData(TestsDataMap value) {
    core->testsData.clear();
    core->ordered.clear();
    for (const auto& [type, data] : value) {
        if (data) {
            core->testsData[type] = data;
            core->ordered.emplace_back(type, data);
        }
    }
}

bool AbTestService::ShouldUseTestUrl() const {
    return core->DataState().Get<bool>(TestUrlToggleKey, false);
}

// The callback given to the web client reads the same key, so no new client is needed for a
// change, as long as both use the same data state.
void AbTestService::SetShouldUseTestUrl(bool value) {
    core->DataState().Set<bool>(TestUrlToggleKey, value);
    engine::Preferences::Save();
}

std::shared_ptr<Abstraction::IAbTestManifestModel> AbTestService::RemoteManifestModel() const {
    return core->remoteManifestModel;
}

std::string AbTestService::GetDefaultGroupName() {
    return AbTestManifest::DefaultGroupName;
}

std::string AbTestService::CurrentGroupName() const {
    return core->client ? core->client->LocalManifestGroup() : std::string();
}

// Takes the first entry that is of the type or converts to it, so a base class or interface can be
// asked for. Order matters: with a derived D listed before its base B, a request for B returns D.
std::shared_ptr<Abstraction::IAbTestData> AbTestService::GetTestData(Modules::General::Ioc::Type dataType) {
    if (core->status != AbTestServiceStatus::Ready) {
        throw engine::InvalidOperationException("The service is not ready.");
    }
    for (const auto& [type, data] : core->ordered) {
        if (type == dataType) {
            return data;
        }
        // The void pointer must come from an IAbTestData pointer, because DynamicCast is told that
        // this is the source type; with multiple inheritance another base could have a different
        // address.
        void* object = const_cast<void*>(static_cast<const void*>(data.get()));
        if (Modules::General::Ioc::detail::DynamicCast(object, typeid(Abstraction::IAbTestData),
                                                       dataType.Info()) != nullptr) {
            return data;
        }
    }
    throw engine::ArgumentException("Test data of type '" + dataType.Name() +
                                    "' does not exist in the collection.");
}

std::shared_ptr<Abstraction::IAbTestServiceData> AbTestService::LoadServiceData() {
    return core->Load();
}

void AbTestService::SaveServiceData(const AbTestServiceData& state) {
    core->Save(state);
}

// Applies a chosen group without a request: the manifest is built from the arguments, stored in
// the service data and then written into the existing objects. Without a model or its remote
// config, the manifest's remote config fields stay at their defaults.
void AbTestService::SetManifest(const std::shared_ptr<Abstraction::IAbTestManifestModel>& model,
                                const std::string& groupName, const engine::Json& groupData,
                                const std::string& eTag) {
    auto manifest = std::make_shared<AbTestManifest>();
    manifest->SetAbTestGroupName(groupName);
    if (model && model->RemoteConfig()) {
        manifest->RemoteConfigData = model->RemoteConfig()->Data();
        manifest->RemoteConfigVersion = model->RemoteConfig()->Version();
    }
    manifest->AbTestData = groupData;
    manifest->SetETag(eTag);
    // Starts from the stored data, so only the manifest and its version are replaced.
    auto state = core->Load();
    state->SetManifestVersion(AbTestManifest::FormatVersion);
    state->SetManifestData(manifest->ToJson());
    core->Save(*state);
    core->Populate(*manifest);
}

// Clears stored data only; the status and the objects in memory stay as they are. The preserved
// values must be read before DeleteAll, which wipes the preferences whole.
void AbTestService::ResetAbTestData() {
    auto& dataState = core->DataState();
    dataState.Remove(ServiceDataKey);
    dataState.Remove(ApiClient::V2::ApiClient::ManifestStorageKey);
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& key : PreservedPreferenceKeys()) {
        // Without this check an absent key would come back after the wipe as a stored string.
        if (engine::Preferences::HasKey(key)) {
            kept.emplace_back(key, engine::Preferences::GetString(key));
        }
    }
    engine::Preferences::DeleteAll();
    for (const auto& [key, value] : kept) {
        engine::Preferences::SetString(key, value);
    }
    engine::Preferences::Save();
}

// Set this before the start: a client already created keeps the pointer it was given.
void AbTestService::SetDataState(std::shared_ptr<Modules::General::IDataStateService> value) {
    core->dataState = std::move(value);
}

// Consulted once, while the start creates its client, so a factory set later has no effect.
void AbTestService::SetApiClientFactory(ApiClientFactory value) {
    core->clientFactory = std::move(value);
}

}  // namespace AbTest

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/AbTestPlugin/Runtime/ApiClient/IApiClient.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceData.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceStatus.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestServiceSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General {
class IDataStateService;
}

namespace AbTest {

// Places the device in a group of the published A/B test once and keeps it, remembers the applied
// manifest between launches and fills the registered test-data objects before the later start-up
// services run (queue order -202). The start completes after every outcome of the fetch (answer,
// 304, error, time-out), with the objects filled from whatever manifest applies.
class AbTestService : public Modules::General::Abstraction::IAbTestService,
                      public Modules::General::Abstraction::IInitializableService {
public:
    static constexpr const char* ServiceDataKey = "ab_service_data_storage";
    static constexpr const char* TestUrlToggleKey = "test_url_toggle_state";
    // The configuration template that DumpTestsData writes.
    static constexpr const char* ConfigTemplateFileName = "ab_config_template.json";
    // Preferences of other services that ResetAbTestData carries over its wipe: analytics events
    // not yet delivered and purchase reports not yet sent.
    static const std::vector<std::string>& PreservedPreferenceKeys();

    using ApiClientFactory = std::function<std::shared_ptr<IApiClient>(
        const Modules::General::Abstraction::IAbTestServiceSettings&)>;

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            -202, Modules::General::Ioc::TypeOf<Modules::General::Abstraction::IAbTestService>());
    }

    AbTestService();
    ~AbTestService() override;

    // Obsolete: a service of its own, made on first use, for code that does not use the service
    // container; the container's service is another object. Prefer the container's binding.
    static AbTestService& Instance();

    // Appends a configuration template to the text file at the path: the JSON forms of the objects
    // merged into one object (later members over earlier ones, arrays as a union).
    static void DumpTestsData(
        const std::string& filePath,
        const std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>>& testsData);

    // Raised on the main thread after every start attempt has finished.
    static engine::ThreadSafeEvent<>& OnAbTestServiceInitialized();

    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;
    void Initialize(std::shared_ptr<Modules::General::Abstraction::IAbTestServiceSettings> settings,
                    engine::Delegate<void()> callback);

    AbTestServiceStatus Status() const;
    bool IsReady() const override;
    const TestsDataMap& TestsData() const override;
    void SetTestsData(TestsDataMap value) override;
    bool ShouldUseTestUrl() const override;
    void SetShouldUseTestUrl(bool value) override;
    std::shared_ptr<Modules::General::Abstraction::IAbTestManifestModel> RemoteManifestModel() const override;
    std::string GetDefaultGroupName() override;
    std::string CurrentGroupName() const override;
    using IAbTestService::GetTestData;
    std::shared_ptr<Modules::General::Abstraction::IAbTestData> GetTestData(
        Modules::General::Ioc::Type dataType) override;
    std::shared_ptr<Modules::General::Abstraction::IAbTestServiceData> LoadServiceData() override;
    void SetManifest(const std::shared_ptr<Modules::General::Abstraction::IAbTestManifestModel>& model,
                     const std::string& groupName, const engine::Json& groupData,
                     const std::string& eTag) override;
    void ResetAbTestData() override;

    void SaveServiceData(const AbTestServiceData& state);

    // Tests and tools: the data-state service (else the SDK's shared one) and the client maker
    // (else the web client the settings describe).
    void SetDataState(std::shared_ptr<Modules::General::IDataStateService> value);
    void SetApiClientFactory(ApiClientFactory value);

private:
    struct Core;
    static engine::Task<> Start(
        std::shared_ptr<Core> core,
        std::shared_ptr<Modules::General::Abstraction::IAbTestServiceSettings> settings,
        engine::Delegate<void()> callback);

    std::shared_ptr<Core> core;
};

}  // namespace AbTest

ENGINE_REGISTER_TYPE(AbTest::AbTestService, "AbTest", "AbTestService",
                     Modules::General::Abstraction::IAbTestService,
                     Modules::General::Abstraction::IInitializableService);

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestServiceSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"

namespace AbTest::ApiClient::V2 {

// The A/B service's settings record: where the service lives, the application's name there, the
// manifest time-out and the test-data objects, each registered under its exact run-time class.
class AbTestServiceSettings : public Modules::General::Abstraction::IAbTestServiceSettings {
public:
    static constexpr int DefaultManifestRequestingTimeout = 3;

    AbTestServiceSettings();
    // Settings whose manifest comes from the text resource of that name packed with the
    // application instead of the network.
    explicit AbTestServiceSettings(std::string testManifestResourceName);

    const std::string& Endpoint() const noexcept { return endpoint; }
    void SetEndpoint(std::string value) { endpoint = std::move(value); }
    const std::string& ProjectName() const noexcept { return projectName; }
    void SetProjectName(std::string value) { projectName = std::move(value); }
    int ManifestRequestingTimeout() const override { return manifestRequestingTimeout; }
    void SetManifestRequestingTimeout(int seconds) noexcept { manifestRequestingTimeout = seconds; }

    // Every registered object in registration order.
    std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>> TestData() const;
    // Registers each object under its exact run-time class; an object of a class already registered
    // replaces the earlier one in its place. Null entries are skipped.
    void SetTestData(const std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>>& value);

    const TestsDataMap& TestsData() const override { return testsData; }

    // Empty unless made with a resource name: then the manifest is the packed test manifest.
    const std::string& TestManifestResourceName() const noexcept { return testManifestResourceName; }
    // Where the service's analytics events go; empty means the registered analytics manager.
    const std::shared_ptr<Modules::General::Abstraction::IEventLogger>& EventLogger() const noexcept {
        return eventLogger;
    }
    void SetEventLogger(std::shared_ptr<Modules::General::Abstraction::IEventLogger> value) {
        eventLogger = std::move(value);
    }

private:
    std::string endpoint;
    std::string projectName;
    int manifestRequestingTimeout = DefaultManifestRequestingTimeout;
    TestsDataMap testsData;
    std::vector<Modules::General::Ioc::Type> order;
    std::string testManifestResourceName;
    std::shared_ptr<Modules::General::Abstraction::IEventLogger> eventLogger;
};

}  // namespace AbTest::ApiClient::V2

ENGINE_REGISTER_TYPE(AbTest::ApiClient::V2::AbTestServiceSettings, "AbTest.ApiClient.V2",
                     "AbTestServiceSettings", Modules::General::Abstraction::IAbTestServiceSettings);

#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/base/RandomGenerator.h"
#include "game/AbTestPlugin/Runtime/ApiClient/IApiClient.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifest.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifestErrorStatus.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifestModel.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"

namespace Modules::General {
class IDataStateService;
}

namespace AbTest::ApiClient::V2 {

// The manifest request and merge shared by every transport: keeps the device's group while the
// server lists it, follows the server's remote configuration, stores both the applied manifest
// (in the service state) and the server's model (under "ab_test_manifest_storage"), and reports
// joining, leaving and configuration changes to the event logger.
class ApiClient : public IApiClient {
public:
    static constexpr const char* ManifestStorageKey = "ab_test_manifest_storage";
    static constexpr const char* NoInternetDescription =
        "Failed to receive remote manifest due to lack of internet connection.";
    static constexpr const char* TimedOutDescription = "Failed to receive remote manifest due to timeout.";
    static constexpr const char* CorruptedDescription = "Failed to parse AB Test manifest.";

    struct DownloadResult {
        int httpResponseCode = 0;
        std::shared_ptr<AbTestManifest> manifest;
        std::string eTag;
    };

    ApiClient(std::shared_ptr<Modules::General::Abstraction::IEventLogger> eventLogger,
              std::shared_ptr<Modules::General::IDataStateService> dataState);

    engine::Task<std::shared_ptr<AbTestManifest>> RequestAbTestManifestAsync(
        std::shared_ptr<AbTestServiceData> serviceData, engine::CancellationToken cancellationToken) override;
    std::string LocalManifestGroup() const override { return localManifestGroup; }
    std::shared_ptr<AbTestManifestModel> RemoteManifestModel() const override { return remoteManifestModel; }

    virtual engine::Task<DownloadResult> DownloadManifestAsync(
        std::string eTag, engine::CancellationToken cancellationToken) = 0;

    // The generator of the group roll (tests seed one); the process's own when none is set.
    void SetRandom(std::shared_ptr<engine::RandomGenerator> value) { random = std::move(value); }

    static std::string ErrorDescription(AbTestManifestErrorStatus status);

protected:
    // Parses a server body into remoteManifestModel and returns its manifest. A body that is not a
    // JSON object or does not fit the model leaves the model empty and raises
    // ManifestFormatException (the request then reports Corrupted).
    std::shared_ptr<AbTestManifest> ReadServerManifest(const std::string& body);

private:
    bool MergeManifests(std::shared_ptr<AbTestManifest>& stored,
                        const std::shared_ptr<AbTestManifest>& downloaded, int responseCode,
                        const std::string& responseTag);
    std::shared_ptr<AbTestManifest> ReadStoredManifest(const engine::Json& data) const;
    void SaveServerModel();
    void RestoreServerModel();
    void SendJoin(const AbTestManifest& manifest, AbTestManifestErrorStatus status) const;
    void SendEvent(const std::string& name,
                   const Modules::General::Abstraction::EventParameters& parameters) const;

    std::shared_ptr<Modules::General::Abstraction::IEventLogger> eventLogger;
    std::shared_ptr<Modules::General::IDataStateService> dataState;
    std::shared_ptr<AbTestManifestModel> remoteManifestModel;
    std::shared_ptr<engine::RandomGenerator> random;
    std::string localManifestGroup;
};

}  // namespace AbTest::ApiClient::V2

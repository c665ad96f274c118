#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace AbTest {

class AbTestServiceData;

namespace ApiClient::V2 {
class AbTestManifest;
class AbTestManifestModel;
}  // namespace ApiClient::V2

// Fetches the A/B manifest once per launch and merges it into the stored service state.
class IApiClient {
public:
    virtual ~IApiClient() = default;

    // The applied manifest; never fails on network or format trouble (stored or default manifest).
    virtual engine::Task<std::shared_ptr<ApiClient::V2::AbTestManifest>> RequestAbTestManifestAsync(
        std::shared_ptr<AbTestServiceData> serviceData, engine::CancellationToken cancellationToken) = 0;
    // The group of the last applied manifest.
    virtual std::string LocalManifestGroup() const = 0;
    // The server's model last received or restored; nullptr when there is none.
    virtual std::shared_ptr<ApiClient::V2::AbTestManifestModel> RemoteManifestModel() const = 0;
};

}  // namespace AbTest

#pragma once

#include <memory>
#include <string>

#include "game/AbTestPlugin/Runtime/ApiClient/V2/ApiClient.h"

namespace AbTest::ApiClient::V2 {

// Reads the manifest from a text resource packed with the application, after a 1000 ms wait that
// stands for the network: 200 with the manifest, or 400 when the resource is missing or holds none.
class TestApiClient : public ApiClient {
public:
    static constexpr const char* DefaultResourceName = "ab_manifest_test";
    static constexpr int ResponseDelayMilliseconds = 1000;

    TestApiClient(std::shared_ptr<Modules::General::Abstraction::IEventLogger> eventLogger,
                  std::shared_ptr<Modules::General::IDataStateService> dataState,
                  std::string resourceName = DefaultResourceName);

    engine::Task<DownloadResult> DownloadManifestAsync(std::string eTag,
                                                       engine::CancellationToken cancellationToken) override;

private:
    std::string resourceName;
};

}  // namespace AbTest::ApiClient::V2

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/AbTestPlugin/Runtime/ApiClient/V2/ApiClient.h"

namespace Http {
class WebHttpClient;
}

namespace AbTest::ApiClient::V2 {

// Downloads the manifest from the A/B service: GET endpoint + ("/" or "/test/") + store word +
// "/" + project + ".json", revalidated with "If-None-Match", one retry 1000 ms after an answer of
// 400 or above.
class WebApiClient : public ApiClient {
public:
    WebApiClient(std::shared_ptr<Modules::General::Abstraction::IEventLogger> eventLogger,
                 std::shared_ptr<Modules::General::IDataStateService> dataState, const std::string& endpoint,
                 std::string projectName, std::function<bool()> shouldUseTestUrl = {});

    engine::Task<DownloadResult> DownloadManifestAsync(std::string eTag,
                                                       engine::CancellationToken cancellationToken) override;
    // Raises NotSupportedException for a store target without a store word.
    std::string ManifestUrl() const;

private:
    std::shared_ptr<Http::WebHttpClient> client;
    std::string projectName;
    std::function<bool()> shouldUseTestUrl;
};

}  // namespace AbTest::ApiClient::V2

/*
 * Stands in for the network transport by reading a packed text resource, then hands the text to
 * the same parser as a real answer, so merging and storing run unchanged. The incoming tag is
 * ignored and none is returned, so this client never answers 304.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/TestApiClient.h"

#include <utility>

#include "engine/async/Tasks.h"
#include "engine/storage/Resources.h"
#include "engine/storage/TextAsset.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"

namespace AbTest::ApiClient::V2 {

TestApiClient::TestApiClient(std::shared_ptr<Modules::General::Abstraction::IEventLogger> logger,
                             std::shared_ptr<Modules::General::IDataStateService> state, std::string name)
    : ApiClient(std::move(logger), std::move(state)),
      resourceName(name.empty() ? std::string(DefaultResourceName) : std::move(name)) {}

engine::Task<ApiClient::DownloadResult> TestApiClient::DownloadManifestAsync(
    std::string, engine::CancellationToken token) {
    co_await engine::Tasks::Delay(ResponseDelayMilliseconds, token, engine::TimeClock::Unscaled);
    DownloadResult result;
    // Set before the load, so that a missing resource returns as a failure and the base class
    // keeps the stored or default manifest.
    result.httpResponseCode = Http::HttpResponseCode::BadRequest;
    const auto asset = engine::Resources::Load<engine::TextAsset>(resourceName);
    if (!asset) {
        co_return result;
    }
    result.manifest = ReadServerManifest(asset->Text());
    if (result.manifest) {
        result.httpResponseCode = Http::HttpResponseCode::Ok;
    }
    co_return result;
}

}  // namespace AbTest::ApiClient::V2

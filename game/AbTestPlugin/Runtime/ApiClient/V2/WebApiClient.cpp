/*
 * Fetches the manifest over HTTP and reduces the response to a code, a bare tag and, on 200, a
 * parsed manifest. The base class calls DownloadManifestAsync with the stored tag and decides from
 * the code whether to merge, keep or fall back. The client exists only when an endpoint was given.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/WebApiClient.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"
#include "game/HttpPlugin/Runtime/HttpGetRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"
#include "game/HttpPlugin/Runtime/Policies/RepeaterExtensions.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

namespace AbTest::ApiClient::V2 {

WebApiClient::WebApiClient(std::shared_ptr<Modules::General::Abstraction::IEventLogger> logger,
                           std::shared_ptr<Modules::General::IDataStateService> state,
                           const std::string& endpoint, std::string project, std::function<bool()> testUrl)
    : ApiClient(std::move(logger), std::move(state)),
      client(endpoint.empty() ? nullptr : std::make_shared<Http::WebHttpClient>(endpoint)),
      projectName(std::move(project)),
      shouldUseTestUrl(std::move(testUrl)) {}

// Builds only the path; the client already holds the endpoint. For Google Play and project "demo"
// it gives "/android/demo.json", or "/test/android/demo.json" when the test callback returns true.
// An unset callback counts as false.
std::string WebApiClient::ManifestUrl() const {
    std::string store;
    switch (Modules::General::PlatformInfo::AndroidTarget()) {
        case Modules::General::AndroidTarget::GooglePlay:
            store = "android";
            break;
        case Modules::General::AndroidTarget::Amazon:
            store = "amazon";
            break;
        case Modules::General::AndroidTarget::Huawei:
            store = "huawei";
            break;
        default:
            throw engine::NotSupportedException("The store target has no A/B manifest address.");
    }
    const bool test = shouldUseTestUrl && shouldUseTestUrl();
    return std::string(test ? "/test/" : "/") + store + "/" + projectName + ".json";
}

engine::Task<ApiClient::DownloadResult> WebApiClient::DownloadManifestAsync(std::string eTag,
                                                                            engine::CancellationToken token) {
    if (!client) {
        // No service address in this build: answered like an unreachable server.
        engine::Log::Warning("[ABTest] No A/B endpoint is set; the stored or default manifest applies.",
                             "ABTest");
        // The default code 0 is neither 200 nor 304, so the base class handles this as a failed
        // request.
        co_return DownloadResult{};
    }
    auto request = client->Get(ManifestUrl());
    Http::HttpGetRequestExtensions::IfNonMatch(request, std::optional<std::string>(eTag));
    auto send = Http::UniformRepeaterExtensions::AddUniformRepeater(request);
    std::shared_ptr<Http::IHttpGetResponse> response = co_await send->SendAsync(token);
    DownloadResult result;
    result.httpResponseCode = response->ResponseCode();
    result.eTag = response->ETag().value_or("");
    // Kept bare, so that the next request's quoting makes it match.
    if (result.eTag.size() >= 2 && result.eTag.front() == '"' && result.eTag.back() == '"') {
        result.eTag = result.eTag.substr(1, result.eTag.size() - 2);
    }
    // On a 304 the manifest stays null, and the base class goes on with the stored one.
    if (result.httpResponseCode == Http::HttpResponseCode::Ok) {
        result.manifest = ReadServerManifest(response->Body());
    }
    co_return result;
}

}  // namespace AbTest::ApiClient::V2

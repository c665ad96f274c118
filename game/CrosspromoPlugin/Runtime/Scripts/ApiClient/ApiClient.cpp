/*
 * Asks the server for the promotions configuration and turns the outcome into what the base
 * client's retry loop understands. A non-null configuration, from the response body or the
 * built-in empty document, ends that loop; null or an exception makes it pause and ask again. The
 * campaign is settled first because it can make the request needless, then the device's
 * identifiers are collected, and only then is the request sent.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/ApiClient.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoCampaign.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeviceInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/IAdvertisingIdentifier.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

namespace Modules::CrossPromo {

namespace {

void LogApi(const std::string& message) {
    CrossPromoDebug::Log(CrossPromoDebug::ApiClient, message);
}

}  // namespace

ApiClient::ApiClient(const std::string& endpoint, const std::string& appId, const std::string& secretKey)
    : BaseApiClient(endpoint, appId, secretKey),
      advertisingIdentifierService(
          General::Services::GetService<General::Utilities::IAdvertisingIdentifier>()) {}

engine::Task<IApiClient::Configuration> ApiClient::GetAdSourcesConfigurationAsync(
    engine::CancellationToken token) {
    // The base class hands out a pointer to itself; the cast is valid because this object is an
    // ApiClient. Passing it by value keeps the client alive across the waits.
    return Request(std::static_pointer_cast<ApiClient>(shared_from_this()), std::move(token));
}

engine::Task<IApiClient::Configuration> ApiClient::Request(std::shared_ptr<ApiClient> self,
                                                           engine::CancellationToken token) {
    const auto data = self->abTestData;
    std::string campaign;
    // No A/B data is treated like an ignored check: the campaign is not looked up, and the marker
    // text is sent in its place.
    if (!data || data->isCampaignsCheckIgnored()) {
        campaign = CampaignsCheckIgnored;
    } else {
        campaign = co_await CrossPromoCampaign::GetCampaignName();
    }
    // An empty list lets every campaign through. With a list of "a" and "b", campaign "c" is
    // turned away.
    if (data && !data->isCampaignsCheckIgnored() && !data->campaigns().empty()) {
        const auto& allowed = data->campaigns();
        if (std::find(allowed.begin(), allowed.end(), campaign) == allowed.end()) {
            LogApi("Campaign " + campaign + " is not in white list!");
            // Deliberately not null: the retry loop accepts it as an answer, so the client still
            // becomes connected, just without promotions.
            co_return std::make_shared<AdSourcesConfiguration>(DefaultJson);
        }
    }

    auto request = self->WaterfallHttpClient()->Get(InternalSettings::Instance()->ConfigurationUtl());
    auto& query = request->Parameters();
    query.Set("campaign", campaign);
    query.Set("width", std::to_string(engine::Screen::Width()));
    query.Set("height", std::to_string(engine::Screen::Height()));
    query.Set("idfv", "");
    LogApi("IDFV: ");
    query.Set("idKey", "advertising_id");
    LogApi("Id key: advertising_id");
    // Stays empty when there is no identifier service; idValue is then left out of the query,
    // although idKey is still sent.
    std::string advertisingId;
    if (self->advertisingIdentifierService) {
        advertisingId = co_await self->advertisingIdentifierService->GetAdvertisingIdentifierAsync(
            PollMilliseconds, false);
    }
    LogApi("Advertising id: " + advertisingId);
    if (!advertisingId.empty()) {
        query.Set("idValue", advertisingId);
    }
    const std::string deviceId = co_await General::DeviceInfo::RequestDeviceIdAsync(PollMilliseconds);
    query.Set("DeviceId", deviceId);
    if (CrossPromoSettings::Instance()->IsDebug()) {
        LogApi(Http::WebHttpClient::BuildUrl(request->Url(), &query));
    }

    const auto response = co_await request->SendAsync(token);
    LogApi("GetAdSourcesConfigurationAsync: rc = " + std::to_string(response->ResponseCode()) +
           "; body = " + response->Body());
    if (response->ResponseCode() != Http::HttpResponseCode::Ok) {
        // Any code other than Ok becomes null, which the base client answers with a pause and a
        // new request.
        co_return nullptr;
    }
    co_return std::make_shared<AdSourcesConfiguration>(response->Body());
}

}  // namespace Modules::CrossPromo

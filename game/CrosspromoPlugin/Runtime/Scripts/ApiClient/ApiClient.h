#pragma once

#include <memory>
#include <string>

#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/BaseApiClient.h"

namespace Modules::General::Utilities {
class IAdvertisingIdentifier;
}

namespace Modules::CrossPromo {

// The second version of the promotions request: a GET of the configuration path with the campaign,
// the screen size and the device's identifiers; a campaign off the A/B white list gets the empty
// document without a request.
class ApiClient final : public BaseApiClient {
public:
    static constexpr const char* DefaultJson =
        R"({"DEFAULT":[], "CONTEXT":[], "xPromo_Window":[], "xPromo_Inter":[], "xPromo_Cord":[]})";
    static constexpr const char* CampaignsCheckIgnored = "CampaignsCheckIgnored";
    static constexpr int PollMilliseconds = 250;

    // The advertising identifier service is taken from the service locator.
    ApiClient(const std::string& endpoint, const std::string& appId, const std::string& secretKey);

    engine::Task<Configuration> GetAdSourcesConfigurationAsync(engine::CancellationToken token) override;

private:
    static engine::Task<Configuration> Request(std::shared_ptr<ApiClient> self,
                                               engine::CancellationToken token);

    std::shared_ptr<General::Utilities::IAdvertisingIdentifier> advertisingIdentifierService;
};

}  // namespace Modules::CrossPromo

#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/platform/analytics/AttributionRecords.h"

namespace Modules::CrossPromo {

// The attribution campaign of this install, kept in the preference "campaign".
class CrossPromoCampaign {
public:
    static constexpr const char* CampaignKey = "campaign";
    // How long the lookup waits for attribution data before it goes on without a campaign.
    static constexpr int AttributionTimeoutMilliseconds = 30000;
    static constexpr int AttributionPollMilliseconds = 250;

    static std::string CampaignName();
    // Stored without an immediate save.
    static void SetCampaignName(const std::string& value);
    // The stored campaign at once when it is not blank; otherwise, after 5 s, the campaign of the
    // attribution record once the attribution service has an id and a record (stored). Without
    // them within AttributionTimeoutMilliseconds it answers the stored value and stores nothing.
    static engine::Task<std::string> GetCampaignName();
    static void LogAdjustAttribution(const engine::AttributionRecord& record);
};

}  // namespace Modules::CrossPromo

/*
 * Finds the campaign name of this install, with the preference as the only lasting state. A stored
 * name that is not blank ends the lookup at once; otherwise the coroutine polls the Adjust
 * manager, first for an id and then for a conversion record, and stores the campaign of that
 * record. Both polling loops share one deadline, and giving up is an ordinary answer, not an
 * error.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoCampaign.h"

#include <algorithm>
#include <cctype>

#include "engine/async/Tasks.h"
#include "engine/async/TimeClock.h"
#include "engine/scene/Time.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::CrossPromo {

namespace {

// Empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters: std::isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string CrossPromoCampaign::CampaignName() {
    return General::CustomPreferences::GetString(CampaignKey, "");
}

void CrossPromoCampaign::SetCampaignName(const std::string& value) {
    General::CustomPreferences::SetString(CampaignKey, value);
}

engine::Task<std::string> CrossPromoCampaign::GetCampaignName() {
    const std::string stored = CampaignName();
    if (!IsBlank(stored)) {
        CrossPromoDebug::Log(CrossPromoDebug::ApiClient, "Campaign name: " + stored);
        co_return stored;
    }
    co_await engine::Tasks::Delay(5000, engine::TimeClock::Realtime);
    // The lookup is bounded: without attribution data it would otherwise never end.
    const double deadline =
        engine::Time::RealtimeSinceStartupAsDouble() + AttributionTimeoutMilliseconds / 1000.0;
    // The clock starts after the 5 s pause and covers both loops: 30000 / 1000.0 gives 30 s, so if
    // the id takes 20 s, about 10 s remain for the record.
    auto timedOut = [deadline] { return engine::Time::RealtimeSinceStartupAsDouble() >= deadline; };
    std::string uid;
    while ((uid = Adjust::ZkAdjustManager::GetAdjustUID()).empty()) {
        if (timedOut()) {
            CrossPromoDebug::Log(CrossPromoDebug::ApiClient,
                                 "No attribution id; going on without a campaign.");
            // Read again instead of returning the earlier copy, because SetCampaignName may have
            // run during the waits.
            co_return CampaignName();
        }
        co_await engine::Tasks::Delay(AttributionPollMilliseconds, engine::TimeClock::Realtime);
    }
    CrossPromoDebug::Log(CrossPromoDebug::ApiClient, "Adjust UID: " + uid);
    auto record = Adjust::ZkAdjustManager::GetConversionData();
    while (!record) {
        // Tested only after a failed read, so a record that arrives during the last pause is still
        // used.
        if (timedOut()) {
            CrossPromoDebug::Log(CrossPromoDebug::ApiClient,
                                 "No attribution record; going on without a campaign.");
            co_return CampaignName();
        }
        co_await engine::Tasks::Delay(AttributionPollMilliseconds, engine::TimeClock::Realtime);
        record = Adjust::ZkAdjustManager::GetConversionData();
    }
    LogAdjustAttribution(*record);
    // A blank campaign is stored as it is; the next call then finds a blank preference and repeats
    // the whole lookup.
    SetCampaignName(record->campaign);
    co_return CampaignName();
}

void CrossPromoCampaign::LogAdjustAttribution(const engine::AttributionRecord& record) {
    const auto log = [](const std::string& line) { CrossPromoDebug::Log(CrossPromoDebug::ApiClient, line); };
    log("Adjust campaign name: " + record.campaign);
    log("Adjust ad group: " + record.adgroup);
    log("Adjust ad id: " + record.adid);
    log("Adjust tracker name: " + record.trackerName);
    log("Adjust tracker token: " + record.trackerToken);
    log("Adjust fb install referrer: ");
    log("Adjust network: " + record.network);
}

}  // namespace Modules::CrossPromo

/*
 * Builds the JSON text that goes with a paid impression and keeps the application version it
 * contains. GetRevenueInfo combines the ad's own fields with the country code and user segment of
 * the current SDK. Initialize has to come first: until a version is set, app_version is null.
 */
#include "game/MaxPlugin/Runtime/Scripts/MaxUtils.h"

#include <mutex>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/scene/Application.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AdModuleNames.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxManager.h"

namespace Modules::Max {

namespace {

// Guards appVersion; AppVersion returns a copy, so no caller reads the string outside the lock.
std::mutex versionMutex;
std::string appVersion;

engine::Json TextOrNull(const std::string& text) {
    return text.empty() ? engine::Json(nullptr) : engine::Json(text);
}

// Here a present but empty text stays an empty string, while the overload above turns it into
// null.
engine::Json TextOrNull(const std::optional<std::string>& text) {
    return text ? engine::Json(*text) : engine::Json(nullptr);
}

// The shortest text that reads back as the same double, in the invariant form.
std::string RevenueText(double revenue) {
    std::ostringstream out;
    // The classic locale keeps the decimal point whatever the global locale is: 0.0125 never
    // becomes 0,0125.
    out.imbue(std::locale::classic());
    out.precision(15);
    out << revenue;
    return out.str();
}

}  // namespace

void MaxUtils::Initialize() {
    SetAppVersion(engine::Application::Version());
}

void MaxUtils::SetAppVersion(std::string version) {
    std::lock_guard lock(versionMutex);
    appVersion = std::move(version);
}

std::string MaxUtils::AppVersion() {
    std::lock_guard lock(versionMutex);
    return appVersion;
}

std::string MaxUtils::GetRevenueInfo(General::Abstraction::AdModule format,
                                     const engine::MediationAdInfo& adInfo) {
    // May be null; the country code and user segment are then null and the rest of the record is
    // still filled.
    const auto sdk = ZkMaxManager::Sdk();
    engine::Json record = engine::Json::object();
    record["ad_format"] = Advertising::AdModuleName(format);
    record["country_code"] = sdk ? TextOrNull(sdk->Configuration().countryCode) : engine::Json(nullptr);
    record["id"] = TextOrNull(adInfo.creativeIdentifier);
    record["max_ad_unit_id"] = TextOrNull(adInfo.adUnitIdentifier);
    record["network_name"] = TextOrNull(adInfo.networkName);
    record["revenue"] = RevenueText(adInfo.revenue);
    record["placement"] = TextOrNull(adInfo.placement);
    record["network_placement"] = TextOrNull(adInfo.networkPlacement);
    record["app_version"] = TextOrNull(AppVersion());
    record["user_segment"] = sdk ? TextOrNull(sdk->UserSegmentName()) : engine::Json(nullptr);
    record["waterfall_info_name"] = TextOrNull(adInfo.waterfallName);
    record["waterfall_info_test_name"] = TextOrNull(adInfo.waterfallTestName);
    return record.dump();
}

}  // namespace Modules::Max

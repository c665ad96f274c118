#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/platform/analytics/AttributionRecords.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ConsentApiClassAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InstallData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseData.h"

namespace engine {
class IAttributionSdk;
}

namespace Modules::Adjust {

class ZkAdjustSettings;

// The attribution SDK behind one static face: started once after the user's consent, events sent
// by their tokens from the settings (an event without a token is dropped), purchases and ad revenue,
// pause and resume with the application. The SDK is the process's slot, set by the application.
// Event tracking is safe from any thread; the rest runs on the main thread.
class ZkAdjustManager : public General::Abstraction::ConsentApiClassAttribute {
public:
    static constexpr const char* PurchaseEventName = "af_purchase";
    static constexpr const char* AdjustIdKey = "adjustIdKey";
    static constexpr const char* VendorId = "2822";

    static void SetSdk(std::shared_ptr<engine::IAttributionSdk> sdk);
    static std::shared_ptr<engine::IAttributionSdk> Sdk();

    static engine::Event<bool>& OnAdjustInit();
    static std::string GetVendorId() { return VendorId; }
    static void SetUserConsent(bool allowed);
    static bool IsConsentSpecified();
    static bool IsInitializationStarted();
    // Starts the SDK once; before any consent it is logged as an error and starts as refused.
    static void Initialize(const std::shared_ptr<ZkAdjustSettings>& settings, const std::string& deviceId);
    static void Initialize();

    static void LogRichEvent(const std::string& eventName,
                             const General::Abstraction::EventParameters& parameters);
    static void LogEvent(const std::string& eventName, const std::string& value);
    static void LogPurchase(const General::Abstraction::PurchaseData& data);
    static void TrackAdRevenue(const std::string& eventName,
                               const General::Abstraction::ConversionParameters& values);
    static std::string GetEventTokenByEventName(const std::string& eventName);
    static std::string GetAdjustUID();
    static std::optional<engine::AttributionRecord> GetConversionData();
    static std::string GetCampaignName();
    static void SetInstallData(const std::string& uid, const std::string& date);

    // Not started, no consent, no cached record (tests); the SDK slot stays.
    static void Reset();

private:
    static void OnApplicationEnteredBackground(bool entered);
};

}  // namespace Modules::Adjust

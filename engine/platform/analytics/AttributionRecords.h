#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// How the attribution SDK is started.
struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // The vendor's regional endpoint choice, e.g. "india".
    std::string urlStrategy;
    bool sendInBackground = false;
    AttributionParameters sessionCallbackParameters;
    std::string socialApplicationId;
};

// One tracked event: a token, optional revenue and purchase facts, callback parameters in order.
struct AttributionEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;
    std::string transactionId;
    std::string productId;
    std::string purchaseToken;
    AttributionParameters callbackParameters;
};

// One ad impression's revenue.
struct AttributionAdRevenue {
    // The source identifier for revenue reported by the ad-mediation SDK.
    static constexpr const char* MediationSource = "mediation_sdk";

    std::string source;
    double revenue = 0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
    AttributionParameters callbackParameters;
};

// Where the install came from, as the vendor's service answers it.
struct AttributionRecord {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;
    std::string adid;
};

}  // namespace engine

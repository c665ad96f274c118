#pragma once

#include <optional>
#include <string>

namespace engine {

// Where the SDK places the user for consent purposes.
enum class ConsentFlowUserGeography { Unknown = 0, Gdpr = 1, Other = 2 };

// The nine banner anchors.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

// What the SDK reports once it has started.
struct MediationSdkConfiguration {
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
    std::string countryCode;
};

// The ad a callback is about.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;
    // Absent when the ad carries no waterfall information.
    std::optional<std::string> waterfallName;
    std::optional<std::string> waterfallTestName;
};

// Why a load or a display failed.
struct MediationErrorInfo {
    int code = 0;
    std::string message;
    std::string adLoadFailureInfo;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

// The consent window's failure, when it had one.
struct CmpError {
    int code = 0;
    std::string message;
    int cmpCode = 0;
    std::string cmpMessage;
};

}  // namespace engine

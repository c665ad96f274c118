/*
 * Declares the translator from ad events to analytics events, whose only state is one running
 * number for interstitials and one for rewarded videos. The caller passes the service with each
 * call, so a single tracker can serve several controllers and services, which then share the same
 * numbers.
 */
#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"

namespace Modules::Advertising {

// Turns the ad life cycle into the common analytics events. Rewarded videos and interstitials
// number their opportunities from 1; banner requests, answers, expiries and checks are dropped.
class AdAnalyticsTracker {
public:
    using Service = General::Abstraction::IAdvertisingService;
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;

    static std::string TypeText(AdModule adModule);

    // Only reads the number, so it can be called any number of times for one opportunity.
    int GetAdCounterByModule(AdModule adModule) const;
    // Call this once per finished opportunity and after its last event. SendAdShow already does
    // so; a second call after a show would skip a number.
    void UpdateAdCounterByModule(AdModule adModule);

    void SendAdRequested(const Service& service, AdModule adModule, const std::string& adIdentifier);
    void SendAdRespond(const Service& service, AdModule adModule, int delay, Result responseResultType,
                       const std::string& errorDescription, const std::string& adIdentifier);
    void SendImpressionDataReceive(const Service& service, AdModule adModule,
                                   const std::string& impressionJsonData, const std::string& adIdentifier,
                                   float revenue);
    void SendAdShow(const Service& service, AdModule adModule, Result responseResultType, int delay,
                    const std::string& errorDescription, const std::string& adIdentifier,
                    const std::string& placement);
    void SendAdClick(const Service& service, AdModule adModule, const std::string& adIdentifier,
                     const std::string& placement);
    void SendAdExpire(const Service& service, AdModule adModule, int delay, const std::string& adIdentifier);
    void SendAdAvailabilityCheck(const Service& service, AdModule adModule, bool adAvailabilityStatus,
                                 const std::string& placementName, const std::string& errorDescription);

    // The number of the current opportunity, not the count of ads watched. It starts at 1, so
    // after two shows it reads 3. It lives in memory only and starts again with each new tracker.
    int WatchedInterstitialCounter = 1;
    int WatchedRewardVideoCounter = 1;
};

}  // namespace Modules::Advertising

/*
 * Forwards ad life-cycle steps to CommonEvents, adding the service name, a text for the ad type
 * and, for some events, the running opportunity number. Requests, answers and availability checks
 * read the number, and SendAdShow reads it and then moves it on, so the events leading up to a
 * show carry the same number as the show itself. A refusal can also use up a number, because the
 * manager calls UpdateAdCounterByModule after reporting one. Banners are filtered in some methods
 * and pass through in others.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Analytics/AdAnalyticsTracker.h"

#include "game/AdvertisingPlugin/Runtime/Scripts/AdModuleNames.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace Modules::Advertising {

using Analytics::CommonEvents;

// These texts go out in the events, so changing one changes the reported data. Rewarded video is
// reported as "video". The switch has no default, and a value outside the listed ones falls
// through to the empty string.
std::string AdAnalyticsTracker::TypeText(AdModule adModule) {
    switch (adModule) {
        case AdModule::None:
            return "None";
        case AdModule::Banner:
            return "banner";
        case AdModule::Interstitial:
            return "interstitial";
        case AdModule::RewardedVideo:
            return "video";
    }
    return {};
}

// Modules that are not numbered, such as banners, get 0, which cannot be mistaken for a real
// number because the counters start at 1.
int AdAnalyticsTracker::GetAdCounterByModule(AdModule adModule) const {
    if (adModule == AdModule::RewardedVideo) {
        return WatchedRewardVideoCounter;
    }
    return adModule == AdModule::Interstitial ? WatchedInterstitialCounter : 0;
}

// Other modules are ignored without an error, so callers need not check the module first.
void AdAnalyticsTracker::UpdateAdCounterByModule(AdModule adModule) {
    if (adModule == AdModule::RewardedVideo) {
        ++WatchedRewardVideoCounter;
    } else if (adModule == AdModule::Interstitial) {
        ++WatchedInterstitialCounter;
    }
}

void AdAnalyticsTracker::SendAdRequested(const Service& service, AdModule adModule,
                                         const std::string& adIdentifier) {
    if (adModule == AdModule::Banner) {
        return;
    }
    CommonEvents::SendAdRequest(service.ServiceName(), TypeText(adModule), adIdentifier,
                                GetAdCounterByModule(adModule));
}

void AdAnalyticsTracker::SendAdRespond(const Service& service, AdModule adModule, int delay,
                                       Result responseResultType, const std::string& errorDescription,
                                       const std::string& adIdentifier) {
    if (adModule == AdModule::Banner) {
        return;
    }
    CommonEvents::SendAdRespond(service.ServiceName(), TypeText(adModule), delay,
                                AdResultName(responseResultType), errorDescription, adIdentifier,
                                GetAdCounterByModule(adModule));
}

// The module is left unnamed because the event has no field for it; impressions of banners are
// therefore forwarded like the others.
void AdAnalyticsTracker::SendImpressionDataReceive(const Service& service, AdModule,
                                                   const std::string& impressionJsonData,
                                                   const std::string& adIdentifier, float revenue) {
    CommonEvents::SendImpressionData(service.ServiceName(), impressionJsonData, adIdentifier, revenue);
}

// Banners are not filtered here, and their shows go out with the number 0. The result does not
// matter for the counter: a failed show uses up its number just as a successful one does.
void AdAnalyticsTracker::SendAdShow(const Service& service, AdModule adModule, Result responseResultType,
                                    int delay, const std::string& errorDescription,
                                    const std::string& adIdentifier, const std::string& placement) {
    CommonEvents::SendAdShow(service.ServiceName(), TypeText(adModule), AdResultName(responseResultType),
                             delay, errorDescription, adIdentifier, placement,
                             GetAdCounterByModule(adModule));
    // The settings may be absent, in which case only the common event is sent.
    const auto settings = General::Services::AdvertisingManagerSettings();
    if (settings && settings->ShouldSendMarketingOptimizationEvents()) {
        CommonEvents::SendAdShowOptimizationEvent(adModule);
    }
    // Must stay after SendAdShow. For the first rewarded video the request, answer and show all
    // carry 1; this line then makes it 2 for the next request. Moved up, the show would carry 2
    // and no longer match its own request.
    UpdateAdCounterByModule(adModule);
}

// A click follows the show, when the counter already belongs to the next opportunity, so the event
// goes out without a number.
void AdAnalyticsTracker::SendAdClick(const Service& service, AdModule adModule,
                                     const std::string& adIdentifier, const std::string& placement) {
    CommonEvents::SendAdClick(service.ServiceName(), TypeText(adModule), adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdExpire(const Service& service, AdModule adModule, int delay,
                                      const std::string& adIdentifier) {
    if (adModule == AdModule::Banner) {
        return;
    }
    CommonEvents::SendAdExpire(service.ServiceName(), TypeText(adModule), delay, adIdentifier);
}

// Sends the current number but does not move it on. A caller that treats the check as a lost
// opportunity has to call UpdateAdCounterByModule itself, after this call.
void AdAnalyticsTracker::SendAdAvailabilityCheck(const Service& service, AdModule adModule,
                                                 bool adAvailabilityStatus, const std::string& placementName,
                                                 const std::string& errorDescription) {
    if (adModule == AdModule::Banner) {
        return;
    }
    CommonEvents::SendAdAvailabilityCheck(service.ServiceName(), TypeText(adModule), adAvailabilityStatus,
                                          placementName, errorDescription, GetAdCounterByModule(adModule));
}

}  // namespace Modules::Advertising

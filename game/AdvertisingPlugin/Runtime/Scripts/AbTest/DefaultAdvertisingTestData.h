/*
 * Supplies fixed in-game advertising limits through the test-data interface. Each getter reads a
 * public field when called, so a changed field is seen at the next check. The map and the keywords
 * are returned by reference and live only as long as this object.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/AdvertisingPlugin/Runtime/Scripts/IInGameAdvertisingAbTestData.h"

namespace Modules::Advertising {

// The in-game advertising limits an application gets when it brings none of its own.
class DefaultAdvertisingTestData : public IInGameAdvertisingAbTestData {
public:
    using AdModule = General::Abstraction::AdModule;

    const std::map<AdModule, float>& advertisingAvailabilityEventInfo() const override { return eventInfo; }
    int minLevelForBannerShowing() const override { return minBannerLevel; }
    int minLevelForInterstitialShowing() const override { return minInterstitialLevel; }
    float delayBetweenInterstitials() const override { return interstitialDelay; }
    float delayBetweenInactivityInterstitials() const override { return inactivityDelay; }
    bool isNeedShowInactivityInterstitial() const override { return showInactivity; }
    const std::vector<std::string>& maxWaterfallKeywords() const override { return keywords; }

    std::map<AdModule, float> eventInfo{
        {AdModule::RewardedVideo, 10.0F}, {AdModule::Interstitial, 15.0F}, {AdModule::Banner, 5.0F}};
    // AdvertisingManager compares with "greater than", so a minimum of 0 lets level 1 through.
    int minBannerLevel = 0;
    int minInterstitialLevel = 0;
    // Seconds, measured by AdvertisingManager from the moment the last full-screen ad was hidden.
    float interstitialDelay = 30.0F;
    bool showInactivity = true;
    float inactivityDelay = 60.0F;
    std::vector<std::string> keywords;
};

}  // namespace Modules::Advertising

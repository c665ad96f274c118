/*
 * Checks remote advertising values before they replace the stored ones. Each number is judged
 * alone, so one bad value does not hold back the others.
 */
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAdvertisingAbTestData.h"

#include <cmath>

namespace Game::GameServices::AbTestServices {

namespace {

// Zero is accepted; NaN, infinity and negative numbers are not.
bool Usable(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

}  // namespace

void InGameAdvertisingAbTestData::SetAdvertisingAvailabilityEventInfo(
    const std::map<AdModule, float>& value) {
    // Merges into the stored map: modules that are absent or have an unusable number keep their
    // current seconds.
    for (const auto& [module, seconds] : value) {
        if (Usable(seconds)) {
            availability[module] = seconds;
        }
    }
}

void InGameAdvertisingAbTestData::SetMinLevelForBannerShowing(int value) {
    if (value >= 0) {
        minBannerLevel = value;
    }
}

void InGameAdvertisingAbTestData::SetMinLevelForInterstitialShowing(int value) {
    if (value >= 0) {
        minInterstitialLevel = value;
    }
}

void InGameAdvertisingAbTestData::SetDelayBetweenInterstitials(float value) {
    if (Usable(value)) {
        interstitialDelay = value;
    }
}

void InGameAdvertisingAbTestData::SetDelayBetweenInactivityInterstitials(float value) {
    if (Usable(value)) {
        inactivityDelay = value;
    }
}

void InGameAdvertisingAbTestData::SetMaxWaterfallKeywords(const std::vector<std::string>& value) {
    // The list is replaced and not merged, so an empty input removes all keywords.
    keywords.clear();
    for (const auto& keyword : value) {
        if (keywords.size() == MaxKeywords) {
            break;
        }
        keywords.push_back(keyword.substr(0, MaxKeywordLength));
    }
}

}  // namespace Game::GameServices::AbTestServices

/*
 * Joins the fields into one text, with line breaks between them and none after the last. The
 * labels are the member names, which for the three switches differ from the keys used for reading
 * and writing.
 */
#include "game/AbTestPlugin/Demo/V2/GameTestData.h"

namespace AbTest::Demo::V2 {

std::string GameTestData::ToString() const {
    // Passing a bool to std::to_string would print 1 or 0.
    const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    return "MinLevelForInterstitialShowing = " + std::to_string(MinLevelForInterstitialShowing) +
           "\nMatchesBetweenInterstitials = " + std::to_string(MatchesBetweenInterstitials) +
           "\nDelayBetweenInterstitials = " + std::to_string(DelayBetweenInterstitials) +
           "\nMinLevelForBannerShowing = " + std::to_string(MinLevelForBannerShowing) +
           "\nAllowsInterstitialAfterResult = " + flag(AllowsInterstitialAfterResult) +
           "\nAllowsInterstitialAfterBackground = " + flag(AllowsInterstitialAfterBackground) +
           "\nAllowsInactivityInterstitial = " + flag(AllowsInactivityInterstitial);
}

}  // namespace AbTest::Demo::V2

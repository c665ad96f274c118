/*
 * Holds the advertising rules that the rest of the game reads through the plugin's interface, and
 * fills them from remote data. ReadFields collects the raw fields into local variables, then hands
 * them to the setters, which decide what is kept. Until a value is replaced, the member
 * initialisers at the end of the class apply.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/IInGameAdvertisingAbTestData.h"

namespace Game::GameServices::AbTestServices {

// The game's remotely tuned advertising rules with their defaults. Remote values are checked on the
// way in: a negative or non-finite number keeps the value it replaces, and at most MaxKeywords
// keywords of at most MaxKeywordLength characters are kept.
class InGameAdvertisingAbTestData : public Modules::Advertising::IInGameAdvertisingAbTestData {
public:
    static constexpr std::size_t MaxKeywords = 50;
    static constexpr std::size_t MaxKeywordLength = 64;
    using AdModule = Modules::General::Abstraction::AdModule;

    // Returns a reference to the stored map, so a caller that keeps it sees later changes and must
    // not outlive this object.
    const std::map<AdModule, float>& advertisingAvailabilityEventInfo() const override {
        return availability;
    }
    int minLevelForBannerShowing() const override { return minBannerLevel; }
    int minLevelForInterstitialShowing() const override { return minInterstitialLevel; }
    float delayBetweenInterstitials() const override { return interstitialDelay; }
    float delayBetweenInactivityInterstitials() const override { return inactivityDelay; }
    bool isNeedShowInactivityInterstitial() const override { return showInactivity; }
    const std::vector<std::string>& maxWaterfallKeywords() const override { return keywords; }

    void SetAdvertisingAvailabilityEventInfo(const std::map<AdModule, float>& value);
    void SetMinLevelForBannerShowing(int value);
    void SetMinLevelForInterstitialShowing(int value);
    void SetDelayBetweenInterstitials(float value);
    void SetDelayBetweenInactivityInterstitials(float value);
    void SetIsNeedShowInactivityInterstitial(bool value) { showInactivity = value; }
    void SetMaxWaterfallKeywords(const std::vector<std::string>& value);

    // Filled by member name from the remote A/B data, through the checking setters.
    template <class Reader>
    void ReadFields(Reader& reader) {
        std::map<std::string, float> events;
        // The numbers start from the current settings, so a field that the reader leaves untouched
        // just sets the same value again.
        int bannerLevel = minBannerLevel;
        int interstitialLevel = minInterstitialLevel;
        float delay = interstitialDelay;
        float inactivity = inactivityDelay;
        std::vector<std::string> words;
        reader.Field("advertisingAvailabilityEventInfo", events);
        reader.Field("minLevelForBannerShowing", bannerLevel);
        reader.Field("minLevelForInterstitialShowing", interstitialLevel);
        reader.Field("delayBetweenInterstitials", delay);
        reader.Field("delayBetweenInactivityInterstitials", inactivity);
        // Read straight into the member, as either value of a bool is valid and there is nothing
        // to check.
        reader.Field("isNeedShowInactivityInterstitial", showInactivity);
        reader.Field("maxWaterfallKeywords", words);
        // Starts from the current map, so modules that the remote data does not mention keep their
        // seconds.
        std::map<AdModule, float> modules = availability;
        for (const auto& [module, value] : events) {
            // Keys are the modules' numbers; anything else names no module.
            if (module == "1" || module == "2" || module == "4") {
                // The test above lets through only one-digit keys, so the first character is the
                // whole number: "4" becomes '4' - '0' = 4, which is cast to the module.
                modules[static_cast<AdModule>(module[0] - '0')] = value;
            }
        }
        SetAdvertisingAvailabilityEventInfo(modules);
        SetMinLevelForBannerShowing(bannerLevel);
        SetMinLevelForInterstitialShowing(interstitialLevel);
        SetDelayBetweenInterstitials(delay);
        SetDelayBetweenInactivityInterstitials(inactivity);
        // Tells a missing field from an empty list: a missing one keeps the current keywords,
        // while an empty one clears them.
        if (reader.HasField("maxWaterfallKeywords")) {
            SetMaxWaterfallKeywords(words);
        }
    }

private:
    // Seconds for each module; a remote entry replaces only its own module's number.
    std::map<AdModule, float> availability{
        {AdModule::RewardedVideo, 10.0f}, {AdModule::Interstitial, 15.0f}, {AdModule::Banner, 5.0f}};
    int minBannerLevel = 1;
    int minInterstitialLevel = 1;
    float interstitialDelay = 60.0f;
    float inactivityDelay = 30.0f;
    bool showInactivity = true;
    // Empty until a remote list or a setter call fills it.
    std::vector<std::string> keywords;
};

}  // namespace Game::GameServices::AbTestServices

ENGINE_REGISTER_TYPE(Game::GameServices::AbTestServices::InGameAdvertisingAbTestData,
                     "Game.GameServices.AbTestServices", "InGameAdvertisingAbTestData",
                     Modules::Advertising::IInGameAdvertisingAbTestData);

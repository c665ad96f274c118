/*
 * Supplies fixed texts in two groups: keys under which availability rules are registered and
 * looked up, and texts that say why a show can't happen. It holds no state or logic; the rules
 * live in AdAvailabilityParametersLib, which files them by module and then by these strings. A
 * placement reaches a rule only through an exact, case-sensitive match, so a changed text must
 * change wherever it is written out by hand.
 */
#pragma once

namespace Modules::Advertising {

// Names of the availability rules.
struct AdAvailabilityParameterType {
    // The key is the text "Default", not the constant's name; looking up "DefaultParameter" would
    // miss it.
    static constexpr const char* DefaultParameter = "Default";
    // One name can serve several modules: registered for Banner and for Interstitial it makes two
    // separate entries, and neither replaces the other.
    static constexpr const char* NoActiveSubscription = "NoActiveSubscription";
    static constexpr const char* NoShowingSubscription = "NoShowingSubscription";
    static constexpr const char* NoActiveNoAds = "NoActiveNoAds";
    static constexpr const char* PersonalDataNotDeleted = "PersonalDataNotDeleted";
    static constexpr const char* DelayBetweenInterstitials = "DelayBetweenInterstitials";
    static constexpr const char* MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
    static constexpr const char* MinLevelForBannerShowing = "MinLevelForBannerShowing";
    static constexpr const char* GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
    static constexpr const char* GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
    static constexpr const char* SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
    static constexpr const char* SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
    static constexpr const char* AfterBackgroundInterstitialAvailable =
        "AfterBackgroundInterstitialAvailable";
    static constexpr const char* BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
    static constexpr const char* AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
    static constexpr const char* InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
    static constexpr const char* NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
    static constexpr const char* InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
    static constexpr const char* InterstitialBetweenLevelSegmentsAvailable =
        "InterstitialBetweenLevelSegmentsAvailable";
    // Must stay different from DelayBetweenInterstitials, since under one module an equal text
    // would make the later rule replace the earlier.
    static constexpr const char* DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
    static constexpr const char* CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
    static constexpr const char* UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
    static constexpr const char* CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
    static constexpr const char* CrossPromoDailyLimit = "CrossPromoDailyLimit";
    static constexpr const char* DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
};

// Texts of the technical obstacles to a show.
struct AdAvailabilityErrorType {
    static constexpr const char* NoAdAvailable = "NoAdAvailable";
    static constexpr const char* AdIsShowing = "AdIsShowing";
    static constexpr const char* NoAdServiceAvailable = "NoAdServiceAvailable";
    static constexpr const char* NoInternet = "NoInternet";
    // Ends in an underscore, so a rule name can follow directly: with NoActiveNoAds it gives
    // "BlockedBy_NoActiveNoAds".
    static constexpr const char* BlockedBy = "BlockedBy_";
};

}  // namespace Modules::Advertising

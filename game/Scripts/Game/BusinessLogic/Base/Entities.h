/*
 * Holds the texts under which the top-level player models are looked up, gathered in one place so
 * that callers share the same spelling. The text is what counts, not the constant's name: changing
 * one breaks the match with data stored under the old text. Compare them as strings, since == on
 * two of these pointers compares addresses.
 */
#pragma once

namespace Game::BusinessLogic::Base {

// The keys of the top-level player models.
struct Entities {
    static constexpr const char* SimpleResources = "SimpleResources";
    static constexpr const char* CurrencyWeapons = "CurrencyWeapons";
    static constexpr const char* FragmentWeapons = "FragmentWeapons";
    static constexpr const char* WatchAdWeapons = "WatchAdWeapons";
    static constexpr const char* DailyRewardWeapons = "DailyRewardWeapons";
    static constexpr const char* RealCurrencyWeapons = "RealCurrencyWeapons";
    static constexpr const char* SocialNetWeapons = "SocialNetWeapons";
    static constexpr const char* SlotsWeapons = "SlotsWeapons";
    static constexpr const char* UiElements = "UiElements";
    // The text has a "Model" ending that the constant's name lacks.
    static constexpr const char* Subscription = "SubscriptionModel";
    // Also differs from its name: the key is "Social".
    static constexpr const char* SocialNet = "Social";
    static constexpr const char* Roulette = "Roulette";
    static constexpr const char* ActivatedWeapons = "ActivatedWeapons";
    static constexpr const char* Offers = "Offers";
    static constexpr const char* Blood = "Blood";
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* Purchases = "Purchases";
    static constexpr const char* FavoriteWeapons = "FavoriteWeapons";
    static constexpr const char* PercentWeapons = "PercentWeapons";
    static constexpr const char* SavesRestoreIos = "SavesRestoreIos";
    // A key of its own, separate from Roulette and SlotsWeapons.
    static constexpr const char* SlotsRoulette = "SlotsRoulette";
    static constexpr const char* CurrentLevel = "CurrentLevel";
};

}  // namespace Game::BusinessLogic::Base

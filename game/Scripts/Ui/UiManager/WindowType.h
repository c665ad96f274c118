/*
 * Gives each window and transition a fixed number and turns that number back into a readable name
 * for log and error texts. The numbers also serve as keys in the stored template containers, and
 * the name table is indexed by them directly, so the enumeration and the table have to change
 * together.
 */
#pragma once

#include <iterator>
#include <string>

namespace Ui::UiManager {

// The windows and transitions (None is 7, among them).
enum class WindowType {
    // Stored containers refer to these numbers, so renumbering an entry would attach existing
    // templates to another window. A new type takes the next free number, 29, and a name at the
    // same position in WindowTypeName.
    MainUi = 0,
    Menu = 1,
    WhiteTransition = 2,
    Ko = 3,
    Roulette = 4,
    MenuRoulette = 5,
    BearTransition = 6,
    // Not zero: a value-initialized WindowType is MainUi, so code that means "no window" has to
    // set None explicitly.
    None = 7,
    WeaponReward = 8,
    Subscription = 9,
    FirstStartSubscription = 10,
    BloodOffer = 11,
    NoAdsOffer = 12,
    SettingsPopup = 13,
    SocialPopup = 14,
    PackOffer = 15,
    SocialSubscriptionOffer = 16,
    SpecialX2Offer = 17,
    GetFreeWeaponInstagramOffer = 18,
    GetFreeWeaponRewardedVideoOffer = 19,
    WarningPopup = 20,
    CoinsMiniBankOffer = 21,
    GemsMiniBankOffer = 22,
    BloodEffect = 23,
    GetPercentWeaponOffer = 24,
    SubscriptionRewardPopup = 25,
    SlotsRoulette = 26,
    LoaderPopup = 27,
    NoInternetPopup = 28,
};

// The enumeration name of a type ("MainUi", ...); the number for a value outside the enumeration.
inline std::string WindowTypeName(WindowType type) {
    // The position in the table is the enumeration value, so the order matters: SettingsPopup is
    // 13 and its name stands at index 13.
    static constexpr const char* names[] = {"MainUi",
                                            "Menu",
                                            "WhiteTransition",
                                            "Ko",
                                            "Roulette",
                                            "MenuRoulette",
                                            "BearTransition",
                                            "None",
                                            "WeaponReward",
                                            "Subscription",
                                            "FirstStartSubscription",
                                            "BloodOffer",
                                            "NoAdsOffer",
                                            "SettingsPopup",
                                            "SocialPopup",
                                            "PackOffer",
                                            "SocialSubscriptionOffer",
                                            "SpecialX2Offer",
                                            "GetFreeWeaponInstagramOffer",
                                            "GetFreeWeaponRewardedVideoOffer",
                                            "WarningPopup",
                                            "CoinsMiniBankOffer",
                                            "GemsMiniBankOffer",
                                            "BloodEffect",
                                            "GetPercentWeaponOffer",
                                            "SubscriptionRewardPopup",
                                            "SlotsRoulette",
                                            "LoaderPopup",
                                            "NoInternetPopup"};
    const int index = static_cast<int>(type);
    // Both bounds are checked because a number cast to WindowType need not be a listed one: 28
    // gives "NoInternetPopup", while 29 gives "29" and -1 gives "-1".
    return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : std::to_string(index);
}

}  // namespace Ui::UiManager

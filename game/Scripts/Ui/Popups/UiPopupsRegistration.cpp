/*
 * Pairs the popup classes of this family with the WindowType values under which the popup manager
 * is asked for them. The class travels as a template argument, so no popup object is built here.
 * The window types are all different, so the calls can stand in any order; a type listed twice
 * would leave just the later class in force.
 */
#include "game/Scripts/Ui/Popups/UiPopupsRegistration.h"

#include "game/Scripts/Ui/Popups/LoaderPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/BloodOfferPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/GetFreeWeaponInstagramPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/GetFreeWeaponRewardedVideoPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/NoAdsOfferPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/NoInternetPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PackOfferPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/SocialSubscriptionPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/SpecialOfferPopup.h"
#include "game/Scripts/Ui/Popups/SocialsPopup.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "game/Scripts/Ui/Screens/WarningScreen/WarningPopup.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"

namespace Ui::Popups {

void UiPopupsRegistration::RegisterWindowClasses() {
    using UiManager::PopupMap;
    using UiManager::WindowType;
    PopupMap::Register<LoaderPopup>(WindowType::LoaderPopup);
    // Class and window type are spelled differently here, as with SpecialOfferPopup and
    // SpecialX2Offer below, so search for both names.
    PopupMap::Register<SocialsPopup>(WindowType::SocialPopup);
    PopupMap::Register<Screens::WarningPopup>(WindowType::WarningPopup);
    // WeaponRewardGettingPopup passes this same value to its base constructor and to HidePopup;
    // change all three together.
    PopupMap::Register<WeaponRewardGettingPopup>(WindowType::WeaponReward);
    PopupMap::Register<OfferPopups::BloodOfferPopup>(WindowType::BloodOffer);
    PopupMap::Register<OfferPopups::NoAdsOfferPopup>(WindowType::NoAdsOffer);
    PopupMap::Register<OfferPopups::PackOfferPopup>(WindowType::PackOffer);
    PopupMap::Register<OfferPopups::SocialSubscriptionPopup>(WindowType::SocialSubscriptionOffer);
    PopupMap::Register<OfferPopups::SpecialOfferPopup>(WindowType::SpecialX2Offer);
    PopupMap::Register<OfferPopups::GetFreeWeaponInstagramPopup>(WindowType::GetFreeWeaponInstagramOffer);
    PopupMap::Register<OfferPopups::GetFreeWeaponRewardedVideoPopup>(
        WindowType::GetFreeWeaponRewardedVideoOffer);
    PopupMap::Register<OfferPopups::NoInternetPopup>(WindowType::NoInternetPopup);
}

}  // namespace Ui::Popups

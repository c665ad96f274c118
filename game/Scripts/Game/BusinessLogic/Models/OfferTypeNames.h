/*
 * Turns an offer type into the text that serves as its key in saved data. OfferCollection looks up
 * a cell's saved node by this text, so it has to stay the same for as long as saved values are to
 * be found.
 */
#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"

namespace Game::BusinessLogic::Models {

// The names of the offer types: the keys of their cells in the player file.
struct OfferTypeNames {
    static std::string Name(OfferType type) {
        // Has no default branch, which lets compilers that check enum switches warn when a new
        // type has no name here.
        switch (type) {
            case OfferType::None:
                return "None";
            case OfferType::CouponOffer:
                return "CouponOffer";
            case OfferType::SameWeaponOffer:
                return "SameWeaponOffer";
            case OfferType::BloodOffer:
                return "BloodOffer";
            case OfferType::DailyRewardOffer:
                return "DailyRewardOffer";
            case OfferType::StartPackOffer:
                return "StartPackOffer";
            case OfferType::MasterPackOffer:
                return "MasterPackOffer";
            case OfferType::SpecialOffer:
                return "SpecialOffer";
            case OfferType::SocialSubscriptionOffer:
                return "SocialSubscriptionOffer";
            case OfferType::PremiumOffer:
                return "PremiumOffer";
            case OfferType::BlockedCouponOffer:
                return "BlockedCouponOffer";
            case OfferType::GetFreeWeaponInstagramOffer:
                return "GetFreeWeaponInstagramOffer";
            // Has no "Offer" ending, just like its enum value; the text follows the enumerator's
            // spelling exactly.
            case OfferType::NoAds:
                return "NoAds";
            case OfferType::RateUsOffer:
                return "RateUsOffer";
            case OfferType::GetFreeWeaponRewardedVideoOffer:
                return "GetFreeWeaponRewardedVideoOffer";
            case OfferType::TryForFreeWeaponRewardedVideoOffer:
                return "TryForFreeWeaponRewardedVideoOffer";
            case OfferType::GetPercentWeaponOffer:
                return "GetPercentWeaponOffer";
            case OfferType::SlotsRouletteOffer:
                return "SlotsRouletteOffer";
        }
        // Reached only by a number without a case above, such as one cast to the enum: 42 gives
        // "42". The result is then still distinct for each number.
        return std::to_string(static_cast<int>(type));
    }
};

}  // namespace Game::BusinessLogic::Models

#pragma once

namespace Game::BusinessLogic::Models {

// The offers; a value's name is also the key of its cell in the player's offer collection.
enum class OfferType {
    None = 0,
    CouponOffer = 1,
    SameWeaponOffer = 2,
    BloodOffer = 3,
    DailyRewardOffer = 4,
    StartPackOffer = 5,
    MasterPackOffer = 6,
    SpecialOffer = 7,
    SocialSubscriptionOffer = 8,
    PremiumOffer = 9,
    BlockedCouponOffer = 10,
    GetFreeWeaponInstagramOffer = 11,
    NoAds = 12,
    RateUsOffer = 13,
    GetFreeWeaponRewardedVideoOffer = 14,
    TryForFreeWeaponRewardedVideoOffer = 15,
    GetPercentWeaponOffer = 16,
    SlotsRouletteOffer = 17,
};

}  // namespace Game::BusinessLogic::Models

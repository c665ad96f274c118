#pragma once

namespace Game::BusinessLogic::Models {

// The routes by which a weapon is unlocked.
enum class RequirementType {
    Soft = 0,
    Hard = 1,
    AdWatched = 2,
    FreeByInstagramSubscription = 3,
    FreeByInviteFriend = 4,
    Fragment = 5,
    DailyReward = 6,
    TryNow = 7,
    Premium = 8,
    Free = 9,
    FreeByRewardedVideo = 10,
    Slots = 11,
};

}  // namespace Game::BusinessLogic::Models

/*
 * Unlocks a weapon by the number of ads watched, a counter restored from the node at construction
 * and written out again on save.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAd.h"

namespace Game::BusinessLogic::Models {

WeaponWatchAd::WeaponWatchAd(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                             std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)),
      watchedAds(Read<int>(WatchedAdsKey)) {}

bool WeaponWatchAd::Check() {
    // With cost 3, the third ad opens the weapon.
    return isTaken || watchedAds >= Cost();
}

void WeaponWatchAd::IncrementWatchedAds() {
    ++watchedAds;
    // Sent after each ad, not just the one that reaches the cost.
    Call(categories->buyMessage);
}

engine::Json WeaponWatchAd::Serialize() {
    engine::Json result = Weapon::Serialize();
    result[WatchedAdsKey] = watchedAds;
    return result;
}

void WeaponWatchAd::WriteMembers(Utils::PlayerJsonWriter& writer) {
    Weapon::WriteMembers(writer);
    // Keep in step with Serialize, which stores the same counter.
    writer.Member(WatchedAdsKey, watchedAds);
}

}  // namespace Game::BusinessLogic::Models
